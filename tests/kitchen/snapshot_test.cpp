/*
 * Covers the snapshot shown after a game: the button that offers the next chef, the screen that
 * lays out the eaten pizza and saves its picture, and the fitting of portrait layouts. The button
 * keeps its remaining options as JSON in the preferences, so its cases feed it a record and read
 * back what it writes. The screen takes the pizza and the captured picture from static members of
 * GameData, which have to be set before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "kitchen/game/game_data.h"
#include "kitchen/snapshot/play_next.h"
#include "kitchen/snapshot/snapshot_screen.h"
#include "kitchen_fixture.h"
#include "shell/utils/prefs.h"
#include "support/log_guard.h"

namespace test {
namespace {

using kitchen::CharacterKind;
using kitchen::GameData;
using NewSnapshot::SnapshotPlayNextButton;

class PlayNext : public KitchenTest {
protected:
    // Passing null for the record leaves the preferences as they are, which means "nothing stored"
    // only while no earlier call has written a record. A new button is made each time, so nothing
    // but the record carries over.
    int Offer(CharacterKind played, const char* stored) {
        GameData::SetCharacterIndex(static_cast<int>(played));
        if (stored) ZeluCore::Utils::Prefs().SetString(SnapshotPlayNextButton::STATE_KEY, stored);
        auto& button = engine::Object::CreateRect("Button").Add<SnapshotPlayNextButton>();
        button.InitNextOption();
        return button.nextOptionIndex();
    }
    static std::string Stored() { return ZeluCore::Utils::Prefs().GetString(SnapshotPlayNextButton::STATE_KEY); }
};

// The numbers in a record are positions in the button's own list and not always the chef's number:
// MyPizzeria is kind 10 but position 9. Its case therefore drops the 9, finds the list empty,
// refills it and offers 0. In the case after it, Sweet empties the list in the same way, the
// refill leaves out 0, and 1 is offered while 2 to 9 are stored.
TEST_F(PlayNext, TheRotationSkipsTheGameJustPlayedAndRefillsWhenEmpty) {
    const struct {
        CharacterKind played;
        const char* stored;
        int offered;
        const char* after;
    } cases[] = {
        {CharacterKind::Regular, nullptr, 0, R"({"optionsCount":10,"availableOptions":[2,3,4,5,6,7,8,9]})"},
        {CharacterKind::Sweet, R"({"optionsCount":10,"availableOptions":[2,3,4,5,6,7,8,9]})", 2,
         R"({"optionsCount":10,"availableOptions":[3,4,5,6,7,8,9]})"},
        {CharacterKind::MyPizzeria, R"({"optionsCount":10,"availableOptions":[9]})", 0, nullptr},
        {CharacterKind::Sweet, R"({"optionsCount":10,"availableOptions":[0]})", 1,
         R"({"optionsCount":10,"availableOptions":[2,3,4,5,6,7,8,9]})"},
        {CharacterKind::American, R"({"optionsCount":10,"availableOptions":[5,6]})", 5, nullptr},
        {CharacterKind::Crazy, R"({"optionsCount":9,"availableOptions":[7]})", 0, nullptr},
        // An index out of range would break every later snapshot: the record counts as unreadable.
        {CharacterKind::Crazy, R"({"optionsCount":10,"availableOptions":[42,3]})", 0, nullptr},
        {CharacterKind::Crazy, "not json", 0, nullptr},
    };
    // The order matters, since the first case relies on preferences that are still empty. A record
    // with another optionsCount is thrown away whole: after Crazy the list starts afresh and
    // offers 0, not the stored 7.
    for (const auto& c : cases) {
        EXPECT_EQ(Offer(c.played, c.stored), c.offered) << (c.stored ? c.stored : "(nothing stored)");
        if (c.after) {
            EXPECT_EQ(Stored(), c.after);
        }
    }
}

TEST_F(PlayNext, APressFocusesTheChoiceOnTheSelectionScreen) {
    SetScenes({{"NewSnapshot", R"({"objects": []})"}, {"Select", R"({"objects": []})"}});
    scenes().Load("NewSnapshot");
    world().Step();
    // Only one option is left and it isn't the chef just played, so the choice is certain.
    // Position 8 of the list leads to Random, which is kind 9.
    ZeluCore::Utils::Prefs().SetString(SnapshotPlayNextButton::STATE_KEY,
                                       R"({"optionsCount":10,"availableOptions":[8]})");
    GameData::SetCharacterIndex(static_cast<int>(CharacterKind::Sweet));
    auto& button = engine::Object::CreateRect("Button").Add<SnapshotPlayNextButton>();
    button.InitNextOption();
    button.OnClick();
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Select");
    EXPECT_EQ(GameData::NextCharacterToFocusOn, CharacterKind::Random);
}

// All references start from the root of the layout, with "." for the root itself, so they hold
// wherever the spawner hangs the layout. That includes the tick, which the save button names as
// "Save/Tick".
constexpr const char* kLayout = R"({"name": "Snapshot", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "CanvasGroup"},
    {"type": "SnapshotManager", "_screenshot": ".", "_animator": ".", "_inputGroup": "."},
    {"type": "SnapshotScreenshot", "_screenshotImage": "Picture/Window/Image"},
    {"type": "SnapshotAnimator", "_screenshot": "Picture", "_screenshotButton": "Save", "_homeButton": "Home"}],
  "children": [
    {"name": "Picture", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Window", "components": [{"type": "RectTransform"}],
       "children": [{"name": "Image", "components": [{"type": "RectTransform"}]}]}]},
    {"name": "Save", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "SnapshotSaveScreenshotButton", "_vIcon": "Save/Tick"}],
     "children": [{"name": "Tick", "active": false, "components": [{"type": "RectTransform"}]}]},
    {"name": "Home", "components": [{"type": "RectTransform"}]}]})";

// Writes the layout and the scene that spawns it. The tests fill GameData before they load the
// scene, and then wait for the buttons to appear.
class Snapshot : public KitchenTest {
protected:
    Snapshot() {
        // The same layout is written for every screen type, so the tests don't depend on the shape
        // of the test world's screen.
        for (const char* type : {"LandscapeTablet", "Wide", "VeryWide", "PortraitTablet", "Tall", "VeryTall"}) {
            Write(std::string("Snapshot/Snapshot_") + type + ".template", kLayout);
        }
        SetScenes({{"NewSnapshot", R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"},
            {"type": "Canvas"}, {"type": "SnapshotSpawner", "_canvas": "Canvas",
            "layout": "Snapshot/Snapshot_{screen}"}]}]})"}});
    }
    std::vector<std::filesystem::path> Gallery() const {
        std::vector<std::filesystem::path> files;
        // The folder doesn't exist until something has been saved, and iterating over a missing
        // folder would throw.
        if (std::filesystem::exists(root() / "phone" / "Pictures")) {
            for (const auto& entry : std::filesystem::directory_iterator(root() / "phone" / "Pictures")) {
                files.push_back(entry.path());
            }
        }
        return files;
    }
};

TEST_F(Snapshot, TheEatenPizzaLiesOnThePictureAndTheSaveButtonWritesAPng) {
    engine::Object& set = engine::Object::CreateRect("EatingSet");
    // The pizza comes from an earlier scene. Unless it is kept, loading the snapshot scene would
    // destroy it before it could be placed.
    scenes().KeepAcrossLoads(set);
    set.SetActive(false);
    GameData::PizzaPad = &set;
    GameData::SnapshotScreenshot = std::make_shared<engine::render::Image>(4, 3, engine::kWhite);
    scenes().Load("NewSnapshot");
    Wait(0.1F);
    EXPECT_TRUE(set.activeInHierarchy());
    // The pizza is moved into the picture's window and switched on, and the screen then clears the
    // reference in GameData, so that it is taken only once.
    EXPECT_EQ(set.parent(), &Find("Canvas/Snapshot/Picture/Window"));
    EXPECT_FALSE(GameData::PizzaPad);
    EXPECT_FALSE(Find("Canvas/Snapshot/Save").activeSelf()) << "the buttons wait for the picture";
    // Long enough for the picture's animation to end and the save button to appear.
    Wait(2.5F);
    auto& save = *Find("Canvas/Snapshot/Save").Get<NewSnapshot::SnapshotSaveScreenshotButton>();
    save.OnClick();
    ASSERT_EQ(Gallery().size(), 1U);
    EXPECT_EQ(Gallery()[0].extension(), ".png");
    EXPECT_FALSE(save.object().activeSelf()) << "a second save is impossible";
    // The tick is found beside the button and no longer below it. As a child of the hidden button
    // it couldn't be seen.
    EXPECT_TRUE(Find("Canvas/Snapshot/Tick").activeSelf());
}

TEST_F(Snapshot, SavingWithoutACapturedPictureIsAnError) {
    // The picture is static state and may still be there from another test.
    GameData::SnapshotScreenshot.reset();
    scenes().Load("NewSnapshot");
    // The wait lets the screen finish its animation, so that the missing picture is the only thing
    // wrong with the press.
    Wait(3);
    ExpectError("GameData.SnapshotScreenshot is null!");
    Find("Canvas/Snapshot/Save").Get<NewSnapshot::SnapshotSaveScreenshotButton>()->OnClick();
    EXPECT_TRUE(Gallery().empty());
}

TEST_F(Snapshot, ThePortraitFittingWidensTheCanvasOnlyOnTallScreensNarrowerThanTheirLayout) {
    const struct {
        engine::Vec2 screen;
        float factor;  // of the reference width; 0 leaves it alone
    } cases[] = {
        {{720, 1200}, 0.6F / 0.5625F * 1.03F},      // tall, wider than the 9:16 layout
        {{720, 1280}, 0},                           // tall at the layout's own shape
        {{500, 1000}, 0.5F / 0.46205357F * 1.03F},  // very tall, wider than its layout
        {{450, 1000}, 0},                           // very tall at or past its layout's shape
        {{768, 1024}, 0},                           // a portrait tablet
        {{1280, 720}, 0},                           // landscape
    };
    // The first case has the shape 720 / 1200 = 0.6 against the layout's 0.5625, so the width
    // becomes 1000 * 0.6 / 0.5625 * 1.03, about 1098.7. The portrait tablet has 0.75 and is left
    // alone, although it too is wider than 9:16.
    for (const auto& c : cases) {
        world().SetScreenSize(c.screen);
        auto& canvas = engine::Object::CreateRect("Canvas");
        canvas.Add<engine::ui::Canvas>();
        auto& scaler = canvas.Add<engine::ui::CanvasScaler>();
        scaler.referenceResolution = {1000, 2000};
        // The layout has to be a child of the canvas, since it is given no reference and must find
        // the scaler above it. The screen size is set before, as the fitting starts from it.
        engine::Object::CreateRect("Layout", &canvas).Add<NewSnapshot::SnapshotFitToScreenPortrait>().FitToScreen();
        EXPECT_NEAR(scaler.referenceResolution.x, c.factor ? 1000 * c.factor : 1000, 1e-2F) << c.screen.x;
        EXPECT_EQ(scaler.referenceResolution.y, 2000) << c.screen.x;
        EXPECT_TRUE(scaler.enabled());
        // Each case builds its own canvas. The old one is removed so that no widened scaler is
        // left in the world for the next case.
        engine::Destroy(canvas);
        world().Step();
    }
}

}  // namespace
}  // namespace test
