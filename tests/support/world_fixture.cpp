/*
 * Gives each test its own resource folder and world, and removes both afterwards. The resource
 * root is set before the world is made.
 */
#include "support/world_fixture.h"

#include <fstream>
#include <random>

#include "engine/scene/resources.h"

namespace test {

WorldTest::WorldTest() {
    std::random_device entropy;
    // The random suffix keeps test programs that run side by side apart.
    root_ = std::filesystem::temp_directory_path() / ("zelu-test-" + std::to_string(entropy()));
    std::filesystem::create_directories(root_);
    engine::Resources::SetRoot(root_);
    world_ = std::make_unique<engine::World>();
}

WorldTest::~WorldTest() {
    world_.reset();
    // A clean-up that fails is ignored, not thrown out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void WorldTest::Write(std::string_view path, std::string_view text) const {
    const auto file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text can be loaded straight
    // away.
    std::ofstream(file, std::ios::binary) << text;
}

void WorldTest::SetScenes(std::initializer_list<std::pair<std::string_view, std::string_view>> scenes) const {
    std::vector<std::string> paths;
    for (const auto& [name, text] : scenes) {
        // Listed without the extension: "Home" is written to Scenes/Home.scene but listed as
        // "Scenes/Home".
        paths.push_back("Scenes/" + std::string(name));
        Write(paths.back() + ".scene", text);
    }
    world_->scenes().SetBuildList(std::move(paths));
}

}  // namespace test
