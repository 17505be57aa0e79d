/*
 * Builds a throwaway resource tree that links to every baked entry except Scenes and holds a
 * Scenes folder of its own, with one scene and a build list naming it.
 */
#include "showcase.h"

#include <fstream>
#include <string>

#include <unistd.h>

#include "app/folders.h"
#include "engine/host/host.h"

namespace test {

namespace fs = std::filesystem;

fs::path ShowcaseResources(std::string_view name, std::string_view scene) {
    const fs::path baked = engine::ResourceRootBesideProgram(app::kResourceFolder);
    fs::path root = fs::temp_directory_path() / ("zelu-" + std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Scenes");
    for (const auto& entry : fs::directory_iterator(baked)) {
        // Scenes already stands in root as a real folder, so linking it too would fail and throw.
        if (entry.path().filename() != "Scenes")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    }
    std::ofstream(root / "Scenes/build.json") << R"(["Scenes/Showcase"])";
    std::ofstream(root / "Scenes/Showcase.scene") << scene;
    return root;
}

}  // namespace test
