/*
 * Runs the chef selection screen from a scene written as JSON and follows its carousel: which card
 * gets the focus on entry, what taps and drags do, and when the decorator's card plays its
 * preview. An entry focuses the chef asked for in GameData or, without one, the next in a rotation
 * kept in the preferences. Scrolling takes time, so the tests wait between an action and its
 * result. The per-card effects are tested apart from the carousel, by setting the distance on
 * their point by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/video/video_player.h"
#include "kitchen/game/game_data.h"
#include "kitchen/select/scroll_extensions.h"
#include "kitchen/select/select_character_manager.h"
#include "kitchen_fixture.h"
#include "shell/lifecycle/global_events.h"
#include "shell/utils/prefs.h"

namespace test {
namespace {

using kitchen::CharacterKind;
using kitchen::GameData;
using kitchen::SelectCharacterButton;
using kitchen::SelectCharacterManager;
using SimpleUI::ScrollExtensions::ScrollFocusController;

// The order has to match the values of CharacterKind, since Button uses the kind as an index here.
// The same strings serve as object names and as the kinds written into the scene.
constexpr const char* kKinds[] = {"Sweet",  "Regular", "Crazy",    "Halloween", "Unicorn",   "Christmass",
                                  "Pirate", "Kawaii",  "American", "Random",    "MyPizzeria"};

// The selection screen as the game lays it out: eleven cards a tenth of the scroll apart.
std::string SelectScene() {
    // Cards and focus points are written in the same pass, which keeps both in the order of the
    // chefs. Each path already carries its quotes.
    std::string cards;
    std::string points;
    for (int k = 0; k < 11; ++k) {
        const std::string path = std::string("\"Canvas/Carousel/Content/") + kKinds[k] + "\"";
        // The comma operator puts both additions under the condition, so neither list starts with
        // a separator.
        if (k) cards += ",", points += ",";
        points += path;
        const bool decorator = std::string(kKinds[k]) == "MyPizzeria";
        // The decorator's card: its preview plays in a window, under a still of the card.
        const std::string window = path.substr(0, path.size() - 1) + "/Window";
        // The first card is centred at 1024, half the reference width, and the others follow 600
        // apart. The window path has lost its closing quote on purpose, so that each reference
        // below can add a child's name and close it.
        cards += std::string(R"({"name": ")") + kKinds[k] + R"(", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [560, 720],
             "anchoredPosition": [)" +
                 std::to_string(1024 + 600 * k) + R"(, 0]},
            {"type": "Image"}, {"type": "DynamicScrollPoint"},
            {"type": ")" +
                 (decorator ? "SelectMyPizzeriaButton" : "SelectCharacterButton") + R"(", "_characterKind": ")" +
                 kKinds[k] + "\"" +
                 (decorator ? ", \"_videoPlayer\": " + window + "/Video\", \"_videoOutput\": " + window +
                                  "/Video\", \"_firstFrame\": " + window + "/FirstFrame\", \"_mask\": " + window +
                                  "\", \"_screenshot\": " + window + "/Screenshot\"}]" +
                                  R"(, "children": [{"name": "Window", "components": [{"type": "RectTransform"},
                        {"type": "SoftMask", "enabled": false}], "children": [
                      {"name": "Video", "components": [{"type": "RectTransform"}, {"type": "RawImage"},
                        {"type": "VideoPlayer", "clip": "preview", "isLooping": true}]},
                      {"name": "FirstFrame", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                      {"name": "Screenshot", "active": false, "components": [{"type": "RectTransform"},
                        {"type": "Image"}]}]}]})"
                            : std::string("}]}"));
    }
    // The content is 8048 wide and the view 2048 at the reference size, which leaves 6000 to
    // scroll. A card every 600 therefore makes a tenth of the way, and card k is centred at
    // position k / 10.
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [2048, 1536]}],
      "children": [
        {"name": "Manager", "components": [{"type": "RectTransform"},
          {"type": "SelectCharacterManager", "_scrollFocusController": "Canvas/Carousel", "_canvas": "Canvas"}]},
        {"name": "Carousel", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "ScrollRect", "content": "Canvas/Carousel/Content", "vertical": false},
          {"type": "ScrollRectController", "scrollRect": "Canvas/Carousel"},
          {"type": "EasedScrollRectMover", "scrollController": "Canvas/Carousel", "scrollRect": "Canvas/Carousel",
           "canvasGroup": "Canvas/Carousel/Content", "settings": {"animationLength": 0.5}},
          {"type": "ScrollFocusController", "scrollRect": "Canvas/Carousel", "scrollMover": "Canvas/Carousel",
           "first": "Canvas/Carousel/Content/Sweet", "focusPoints": [)" +
           points + R"(]}],
         "children": [{"name": "Content", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
            "sizeDelta": [8048, 0]}, {"type": "CanvasGroup"}], "children": [)" +
           cards + R"(]}]}]}]})";
}

// The carousel's per-card effects, driven by the distance their point reports.
class FocusEffects : public KitchenTest {};

TEST_F(FocusEffects, ACardFadesWithItsDistanceAndTheSwitchTellsOnlyOfChanges) {
    auto& card = engine::Object::CreateRect("Card");
    auto& point = card.Add<SimpleUI::ScrollExtensions::DynamicScrollPoint>();
    auto& group = card.Add<engine::ui::CanvasGroup>();
    auto& fade = card.Add<SimpleUI::ScrollExtensions::CanvasGroupFocusEffect>();
    // The effects take the distance only from the point they are given, so the card needs no
    // carousel around it.
    fade.dynamicScrollPoint = &point;
    fade.canvasGroup = &group;
    auto& focusSwitch = card.Add<SimpleUI::ScrollExtensions::FocusSwitch>();
    focusSwitch.scrollPoint = &point;
    std::vector<bool> told;
    focusSwitch.OnSwitchState.Add([&](bool near) { told.push_back(near); });
    world().Step();
    EXPECT_FLOAT_EQ(group.alpha, 0.5F) << "the point starts far from the centre";

    const struct {
        float distance, alpha;
    } steps[] = {{0.5F, 0.5F},       {0.3F, 0.5F}, {0.15F, 0.75F},    {0.05F, 0.916667F},
                 {0.02F, 0.966667F}, {0, 1},       {0.2F, 0.666667F}, {0.2F, 0.666667F}};
    // The expected alpha is 1 - distance / 0.6, but no less than 0.5: 0.15 gives 0.75, while 0.3
    // just reaches the lower end. The last step repeats 0.2 to show that the switch stays silent
    // when nothing changes.
    for (const auto& step : steps) {
        point.OnFocusDistanceChanged.SetValue(step.distance);
        EXPECT_NEAR(group.alpha, step.alpha, 1e-5F) << step.distance;
    }
    // Near from 0.05 to 0, far again at 0.2: once each way, never for a repeat.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// Gives each test the selection scene, a real preview video and an empty scene for the game to
// start in. No scene is loaded yet: a test may first set the rotation or ask for a chef, and the
// helpers that reach for the carousel work only after Enter.
class Selection : public KitchenTest {
protected:
    Selection() {
        engine::video::RegisterTypes();
        // Two seconds of a moving test picture: the decorator card's preview.
        const std::string make =
            "ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=size=64x84:rate=10 -t 2 -c:v mpeg4 "
            "-pix_fmt yuv420p '" +
            (root() / "preview.mp4").string() + "'";
        // The clip is made by the ffmpeg command, which has to be installed where the tests run.
        // The quotes around the path keep a folder with spaces in one piece.
        EXPECT_EQ(std::system(make.c_str()), 0);
        // This is static state. A request left by an earlier test would take the focus on the
        // first entry and leave the rotation untouched.
        GameData::NextCharacterToFocusOn.reset();
        SetScenes({{"Select", SelectScene()}, {"PreparationPhaseOne", R"({"objects": []})"}});
    }
    void Enter() {
        scenes().Load("Select");
        // Longer than the 0.5 seconds of the scroll animation, so the carousel has come to rest on
        // its card.
        Wait(1.5F);
    }
    ScrollFocusController& Carousel() { return *SelectCharacterManager::Instance->carousel(); }
    SelectCharacterButton& Button(CharacterKind kind) {
        // The decorator's card holds a SelectMyPizzeriaButton but is found here as well, so the
        // lookup has to accept it by its base class.
        return *Find(std::string("Canvas/Carousel/Content/") + kKinds[static_cast<int>(kind)])
                    .Get<SelectCharacterButton>();
    }
    bool Centred(CharacterKind kind) {
        // Both are needed: the first half says which card the carousel regards as current, the
        // second that the view has really arrived there.
        return Carousel().GetCurrentItem() == Button(kind).MyDynamicScrollPoint() &&
               Button(kind).IsCenteredAt(Carousel().scrollRect->horizontalNormalizedPosition());
    }
    // The fallback of -1 is no card's number, so it tells a rotation that was never written from
    // one that stands at 0.
    static int Rotation() { return ZeluCore::Utils::Prefs().GetInt(SelectCharacterManager::kFocusKey, -1); }
};

TEST_F(Selection, PlainEntriesScrollThroughTheChoicesInTurn) {
    Enter();
    EXPECT_TRUE(Centred(CharacterKind::Sweet));
    // What is stored is the card for the next entry, not the one on show: after Sweet, number 0,
    // it is 1.
    EXPECT_EQ(Rotation(), 1);
    Enter();
    EXPECT_TRUE(Centred(CharacterKind::Regular));
    ZeluCore::Utils::Prefs().SetInt(SelectCharacterManager::kFocusKey, 10);
    Enter();
    EXPECT_TRUE(Centred(CharacterKind::MyPizzeria)) << "the last one, nine tenths and more along";
    EXPECT_EQ(Rotation(), 0) << "wraps after the last";
}

TEST_F(Selection, AnAskedForChoiceIsFocusedOnceWithoutTouchingTheRotation) {
    GameData::NextCharacterToFocusOn = CharacterKind::Kawaii;
    Enter();
    EXPECT_TRUE(Centred(CharacterKind::Kawaii));
    // The request is used up by the entry. If it stayed, each later entry would come back to the
    // same chef.
    EXPECT_FALSE(GameData::NextCharacterToFocusOn);
    EXPECT_EQ(Rotation(), -1);
    Enter();
    EXPECT_TRUE(Centred(CharacterKind::Sweet)) << "the next plain entry goes on with the rotation";
}

TEST_F(Selection, ATapFocusesACardAndASecondTapStartsTheGameWithThatChef) {
    // Any drawn chef will do here. It has to differ from kNoBackgroundChef so that the reset
    // checked at the end can be seen.
    GameData::BackgroundRandomChefIndex = 4;
    Enter();
    // The card isn't centred yet, so this tap only scrolls to it and the scene stays. Once it is
    // centred, the same call starts the game.
    Button(CharacterKind::Random).OnClick();
    EXPECT_EQ(scenes().active().name(), "Select");
    Wait(1);
    EXPECT_TRUE(Centred(CharacterKind::Random));
    Button(CharacterKind::Random).OnClick();
    world().Step();
    EXPECT_EQ(scenes().active().name(), "PreparationPhaseOne");
    EXPECT_EQ(GameData::CharacterIndex(), 9) << "the random choice stays Random";
    EXPECT_EQ(GameData::BackgroundRandomChefIndex, GameData::kNoBackgroundChef) << "re-armed by the screen";
}

TEST_F(Selection, ADragSnapsToTheNearestCardAfterItsGlide) {
    Enter();
    auto& view = *Carousel().scrollRect;
    // Between the cards at 0.3 and 0.4. The negative velocity pushes the content to the left,
    // which raises the position.
    view.SetHorizontalNormalizedPosition(0.33F);
    view.SetVelocity({-2000, 0});
    // No pointer takes part in this test, so the end of the drag is reported by hand. The carousel
    // must let the velocity run out before it picks a card.
    Carousel().MovementFinished();
    Wait(3);
    const float at = view.horizontalNormalizedPosition();
    // Cards sit at whole tenths, so ten times the position has to be a whole number: 0.4 gives 4,
    // while a view stopped at 0.43 would be 0.3 off.
    EXPECT_NEAR(at * 10, std::round(at * 10), 1e-3F) << "rests on a card";
    EXPECT_GT(at, 0.33F) << "glided on before snapping";
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(Selection, TheDecoratorCardPlaysItsPreviewWhileTheCarouselRestsOnIt) {
    // The stored number picks the card on entry: 10 is MyPizzeria, the last one.
    ZeluCore::Utils::Prefs().SetInt(SelectCharacterManager::kFocusKey, 10);
    Enter();
    // Gives the player some time after the carousel has settled to open the clip and show its
    // first picture.
    Wait(0.5F);
    ASSERT_TRUE(Centred(CharacterKind::MyPizzeria));
    auto& card = *Find("Canvas/Carousel/Content/MyPizzeria").Get<kitchen::SelectMyPizzeriaButton>();
    auto& player = *Find("Canvas/Carousel/Content/MyPizzeria/Window/Video").Get<engine::video::VideoPlayer>();
    auto& still = Find("Canvas/Carousel/Content/MyPizzeria/Window/FirstFrame");
    EXPECT_TRUE(player.isPlaying());
    // The player draws into a texture of its own, so the picture shows the video only if it has
    // been handed that very texture.
    EXPECT_EQ(Find("Canvas/Carousel/Content/MyPizzeria/Window/Video").Get<engine::ui::RawImage>()->texture,
              player.texture());
    EXPECT_FALSE(still.activeSelf()) << "the running video replaces the still";
    EXPECT_TRUE(Find("Canvas/Carousel/Content/MyPizzeria/Window").Get<engine::ui::SoftMask>()->enabled());
    EXPECT_FALSE(card.isScreenshot()) << "no pizzeria was saved yet";

    Button(CharacterKind::Sweet).FocusOnMe();
    Wait(1.5F);
    EXPECT_FALSE(player.isPlaying()) << "paused once the carousel moved on";
    EXPECT_FALSE(card.isCentered());
    // Leaving the card only pauses the video. It is switching the card off that has to bring the
    // still back, so that the card doesn't open on an old frame.
    card.object().SetActive(false);
    EXPECT_TRUE(still.activeSelf()) << "the still is back for the next time";
}

TEST_F(Selection, AFrameworkSceneOverTheScreenHidesItUntilItCloses) {
    // The event arrives while no selection screen exists, and loading the screen afterwards must
    // still work.
    ZeluCore::GlobalEvents::OnCoreSceneOpen("Library");  // before the masks were collected too
    scenes().Load("Select");
    // The screen gets one step to start up before the events that it has to answer.
    world().Step();
    auto& canvas = *Find("Canvas").Get<engine::ui::Canvas>();
    ZeluCore::GlobalEvents::OnCoreSceneOpen("Library");
    EXPECT_FALSE(canvas.enabled());
    ZeluCore::GlobalEvents::OnCoreSceneClose("Library");
    EXPECT_TRUE(canvas.enabled());
}

}  // namespace
}  // namespace test
