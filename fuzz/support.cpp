/*
 * Gives the fuzz targets a silent log and one folder per process, made on the first call and
 * shared by later ones.
 */
#include "support.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

void Quiet() {
    // One step above the highest level: no line is echoed.
    engine::log::SetEchoLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
}

const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("zelu-fuzz-" + std::to_string(::getpid()));
        // A process that ended early may have left a folder under the same process id, and its
        // files would leak into this run.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return path;
    }();
    return folder;
}

}  // namespace fuzz
