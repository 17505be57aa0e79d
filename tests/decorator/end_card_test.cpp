// Home keeps a picture of the room and leads to the end card, which shows it and lets go of it when it ends.
#include <filesystem>

#include "decorator_fixture.h"
#include "device/file_manager.h"
#include "engine/render/image.h"
#include "kitchen/game/game_data.h"
#include "phone/phone.h"

namespace test {
namespace {

TEST_F(DecoratorJourney, HomeKeepsThePictureAndTheEndCardShowsIt) {
    TapObject("UICanvas/HamburgerMenu");
    Run("step 70");
    TapObject("UICanvas/HomeButton");
    Run("step 10");
    EXPECT_EQ(Run("step 1")["scene"], "BackgroundMakerSnapshot");
    const auto picture = phone::Current().FilesDir() / "MyPizzeriaScreenshot.png";
    EXPECT_TRUE(std::filesystem::exists(picture));
    ASSERT_TRUE(kitchen::GameData::SnapshotScreenshot);
    EXPECT_EQ(kitchen::GameData::SnapshotScreenshot->width, 1280);
    Run("step 120");
    ASSERT_TRUE(Center("Canvas/Layout/Home"));
    TapObject("Canvas/Layout/Home");
    Run("step 5");
    EXPECT_EQ(Run("step 1")["scene"], "Home");
    EXPECT_FALSE(kitchen::GameData::SnapshotScreenshot);
    EXPECT_TRUE(std::filesystem::exists(picture)) << "the picture stays for the chef selection's card";
    // Kept through the file store, whose list knows it: the card finds it without an error.
    ASSERT_TRUE(ZeluCore::FileManager::instance);
    EXPECT_TRUE(ZeluCore::FileManager::instance->TextureExists("MyPizzeriaScreenshot"));
}

}  // namespace
}  // namespace test
