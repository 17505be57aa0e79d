// Home keeps a picture of the room and leads to the end card, which shows it and lets go of it when it ends; the
// chef selection's pizzeria card shows it afterwards.
#include <filesystem>

#include "decorator_fixture.h"
#include "engine/graphics/sprite.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "kitchen/game/game_data.h"
#include "kitchen/select/select_character_manager.h"
#include "phone/phone.h"

namespace test {
namespace {

// The picture exists twice, as a file in the phone's folder and as an image held in `GameData`.
// Ending the end card must empty the second and leave the first, because the card opened at the
// end has only what outlived it.
TEST_F(DecoratorJourney, HomeKeepsThePictureAndTheEndCardShowsIt) {
    TapObject("UICanvas/HamburgerMenu");
    Run("step 70");
    TapObject("UICanvas/HomeButton");
    Run("step 10");
    EXPECT_EQ(Run("step 1")["scene"], "BackgroundMakerSnapshot");
    const auto picture = phone::Current().FilesDir() / "MyPizzeriaScreenshot.png";
    EXPECT_TRUE(std::filesystem::exists(picture));
    // Asserted rather than expected, since the next line reads through it. 1280 is the fixture's
    // screen width, so the picture covers the whole width.
    ASSERT_TRUE(kitchen::GameData::SnapshotScreenshot);
    EXPECT_EQ(kitchen::GameData::SnapshotScreenshot->width, 1280);
    Run("step 120");
    ASSERT_TRUE(Center("Canvas/Layout/Home"));
    TapObject("Canvas/Layout/Home");
    Run("step 5");
    EXPECT_EQ(Run("step 1")["scene"], "Home");
    EXPECT_FALSE(kitchen::GameData::SnapshotScreenshot);
    EXPECT_TRUE(std::filesystem::exists(picture)) << "the picture stays for the chef selection's card";

    engine::World::Current().scenes().Load("Select");
    Run("step 30");
    EXPECT_EQ(Run("step 1")["scene"], "Select");
    // The search leaves the last match in `card`, or null when no loaded scene has one, which the
    // assert below turns into a failure before anything is read from it.
    const kitchen::SelectMyPizzeriaButton* card = nullptr;
    for (auto* scene : engine::World::Current().scenes().loaded()) {
        for (const auto& root : scene->roots()) {
            for (auto* button : root->GetAllInChildren<kitchen::SelectMyPizzeriaButton>(true)) card = button;
        }
    }
    ASSERT_TRUE(card) << "the chef selection has the pizzeria's card";
    EXPECT_TRUE(card->isScreenshot());
    ASSERT_TRUE(card->_screenshot && card->_screenshot->sprite);
    // The sprite's size is the screen's, 1280 x 720, in pixels.
    EXPECT_EQ(card->_screenshot->sprite->size(), engine::Vec2(1280, 720)) << "the card shows the room's picture";
}

}  // namespace
}  // namespace test
