// Two games one after the other in one process, as the journeys run them: the second starts as fresh as the first,
// on its own phone, and nothing of the first is left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cloud/zelu_cloud_manager.h"
#include "drive/driver.h"
#include "engine/host/activity.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"

namespace test {
namespace {

namespace fs = std::filesystem;

TEST(TwoGames, TheSecondStartsFreshOnItsOwnPhone) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const fs::path root = fs::path(::testing::TempDir()) / ("two-games-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(root, ignored);
    for (const char* name : {"first", "second"}) {
        app::Options options;
        options.offline = true;
        options.size = glm::ivec2(1280, 720);
        options.device = root / name;
        std::string error;
        auto driver = drive::Driver::Open(options, ZELU_RESOURCES, error);
        ASSERT_TRUE(driver) << error;
        EXPECT_EQ(driver->Run("step 400")["scene"], "Home") << name;
        EXPECT_EQ(phone::Current().preferences().path().parent_path().parent_path().parent_path(), options.device);
        EXPECT_EQ(driver->Run("errors")["lines"], nlohmann::ordered_json::array()) << name;
        driver.reset();
        EXPECT_EQ(ZeluCore::ZeluCloud::ZeluCloudManager::Instance, nullptr) << name;
        EXPECT_FALSE(phone::Exists()) << name;
        EXPECT_FALSE(engine::activity::WorkUnderWay()) << name;
    }
    fs::remove_all(root, ignored);
}

}  // namespace
}  // namespace test
