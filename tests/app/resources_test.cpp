#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/types.h"
#include "engine/scene/reader.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "support/log_guard.h"

namespace test {
namespace {

// Every scene and template of the baked game reads without a fault: every class, field, method, reference,
// picture, clip and template it names is there.
TEST(Resources, EverySceneAndTemplateReadsWithoutAFault) {
    const std::filesystem::path root = ZELU_RESOURCES;
    ASSERT_TRUE(std::filesystem::is_directory(root));
    engine::Resources::SetRoot(root);
    engine::World world;
    app::RegisterTypes();
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        if (extension != ".scene" && extension != ".template") continue;
        std::ifstream stream(entry.path());
        std::stringstream text;
        text << stream.rdbuf();
        const std::string path = std::filesystem::relative(entry.path(), root).replace_extension().string();
        SCOPED_TRACE(path);
        const auto before = LoggedErrors().size();
        if (extension == ".scene") {
            engine::SceneReader::ReadSceneRoots(path, text.str());
        } else {
            EXPECT_NE(engine::SceneReader::ReadTemplateRoot(path, text.str()), nullptr);
        }
        EXPECT_EQ(LoggedErrors().size(), before);
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace test
