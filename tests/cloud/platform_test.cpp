/*
 * Checks which platform number is reported for the store named in the game's settings. The fixture
 * writes a settings template with the parameter's store and loads a scene whose settings manager
 * points to it, so the test reads the value by the same path as the app.
 */
#include <gtest/gtest.h>

#include <string>

#include "cloud/platform.h"
#include "shell/register.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

// The name serves as the androidStore value and as the suffix of the test's name; 0 stands for a
// store that has no case of its own.
struct Store {
    const char* name;
    int platform;
};

/// The platform number the cloud is told follows the store in the game's settings.
class PlatformForCloud : public WorldTest, public ::testing::WithParamInterface<Store> {
protected:
    PlatformForCloud() {
        ZeluCore::RegisterShellTypes();
        Write(
            "Settings/Game.template", std::string(R"({"name": "Game", "components": [{"type": "ZeluCore::GameSettings",
            "androidStore": ")") + GetParam().name +
                                          R"("}]})");
        // The scene refers to the template by path, so both are written before the load.
        SetScenes({{"One", R"({"objects": [{"name": "Settings", "components": [
            {"type": "ZeluCore::SettingsManager", "_settings": "Settings/Game"}]}]})"}});
        scenes().Load("One");
        world().Step();
    }
};

TEST_P(PlatformForCloud, IsGooglePlaysOnlyForItAndNamesAnyOtherStoreInTheError) {
    // For AmazonAppStore the call must return 0 and log "No case found for
    // appstore[AmazonAppStore]"; the error is announced before the call that logs it.
    if (GetParam().platform == 0) ExpectError(std::string("No case found for appstore[") + GetParam().name + "]");
    EXPECT_EQ(ZeluCore::ZeluCloud::Platform::GetPlatformTypeForCloud(), GetParam().platform);
}

// GoogleTest allows letters, digits and underscores in these suffixes, so a store name with other
// characters would need converting.
INSTANTIATE_TEST_SUITE_P(Stores, PlatformForCloud,
                         ::testing::Values(Store{"GooglePlay", 2}, Store{"AmazonAppStore", 0},
                                           Store{"HUAWEIAppGallery", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
