/*
 * Finds faulty scene and template files by reading each one and watching the error log: the
 * readers report faults there, so a file counts as faulty when the error count grew while it was
 * read.
 */
#include "app/resource_check.h"

#include <fstream>
#include <sstream>

#include "app/types.h"
#include "engine/core/log.h"
#include "engine/scene/reader.h"
#include "engine/scene/resources.h"

namespace app {

int CheckResources(const std::filesystem::path& root) {
    if (!std::filesystem::is_directory(root)) return -1;
    engine::Resources::SetRoot(root);
    RegisterTypes();
    int errors = 0;
    engine::log::Sink previous;
    // The sink counts errors and passes the text on. It captures locals by reference, so the old
    // sink must be back before this function returns.
    previous = engine::log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) ++errors;
        if (previous) previous(level, text);
    });
    int faulty = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        if (extension != ".scene" && extension != ".template") continue;
        std::ifstream stream(entry.path());
        std::stringstream text;
        text << stream.rdbuf();
        // "menu/box.template" becomes "menu/box": templates are read by the bare path, scenes get
        // their extension back.
        const std::string path = std::filesystem::relative(entry.path(), root).replace_extension().string();
        const int before = errors;
        if (extension == ".scene") {
            engine::SceneReader::ReadSceneRoots(path + ".scene", text.str());
        } else if (!engine::SceneReader::ReadTemplateRoot(path, text.str())) {
            engine::log::Error(path + ".template: not a template");
        }
        if (errors > before) ++faulty;
    }
    engine::log::SetSink(previous);
    return faulty;
}

}  // namespace app
