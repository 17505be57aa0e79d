#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "app/resource_check.h"
#include "engine/scene/world.h"
#include "support/log_guard.h"

namespace test {
namespace {

// Every scene and template of the baked game reads without a fault: every class, field, method, reference,
// picture, clip and template it names is there.
TEST(Resources, EverySceneAndTemplateReadsWithoutAFault) {
    engine::World world;
    EXPECT_EQ(app::CheckResources(ZELU_RESOURCES), 0);
}

TEST(Resources, AMissingPictureIsAFaultOfItsFile) {
    const auto root = std::filesystem::temp_directory_path() / ("zelu-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes" / "Home.scene")
        << R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
              "children": [{"name": "Play", "components": [{"type": "RectTransform"},
                  {"type": "Image", "sprite": "Home/none"}]}]}]})";
    engine::World world;
    ExpectError("Scenes/Home.scene");
    EXPECT_EQ(app::CheckResources(root), 1);
    EXPECT_EQ(app::CheckResources(root / "none"), -1);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace test
