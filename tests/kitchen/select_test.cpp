#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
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

constexpr const char* kKinds[] = {"Sweet",  "Regular", "Crazy",    "Halloween", "Unicorn",   "Christmass",
                                  "Pirate", "Kawaii",  "American", "Random",    "MyPizzeria"};

// The selection screen as the game lays it out: eleven cards a tenth of the scroll apart.
std::string SelectScene() {
    std::string cards;
    std::string points;
    for (int k = 0; k < 11; ++k) {
        const std::string path = std::string("\"Canvas/Carousel/Content/") + kKinds[k] + "\"";
        if (k) cards += ",", points += ",";
        points += path;
        cards += std::string(R"({"name": ")") + kKinds[k] + R"(", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [560, 720],
             "anchoredPosition": [)" +
                 std::to_string(1024 + 600 * k) + R"(, 0]},
            {"type": "Image"}, {"type": "DynamicScrollPoint"},
            {"type": "SelectCharacterButton", "_characterKind": ")" +
                 kKinds[k] + R"("}]})";
    }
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

class Selection : public KitchenTest {
protected:
    Selection() {
        GameData::NextCharacterToFocusOn.reset();
        SetScenes({{"Select", SelectScene()}, {"PreparationPhaseOne", R"({"objects": []})"}});
    }
    void Enter() {
        scenes().Load("Select");
        Wait(1.5F);
    }
    ScrollFocusController& Carousel() { return *SelectCharacterManager::Instance->carousel(); }
    SelectCharacterButton& Button(CharacterKind kind) {
        return *Find(std::string("Canvas/Carousel/Content/") + kKinds[static_cast<int>(kind)])
                    .Get<SelectCharacterButton>();
    }
    bool Centred(CharacterKind kind) {
        return Carousel().GetCurrentItem() == Button(kind).MyDynamicScrollPoint() &&
               Button(kind).IsCenteredAt(Carousel().scrollRect->horizontalNormalizedPosition());
    }
    static int Rotation() { return ZeluCore::Utils::Prefs().GetInt(SelectCharacterManager::kFocusKey, -1); }
};

TEST_F(Selection, PlainEntriesScrollThroughTheChoicesInTurn) {
    Enter();
    EXPECT_TRUE(Centred(CharacterKind::Sweet));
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
    EXPECT_FALSE(GameData::NextCharacterToFocusOn);
    EXPECT_EQ(Rotation(), -1);
    Enter();
    EXPECT_TRUE(Centred(CharacterKind::Sweet)) << "the next plain entry goes on with the rotation";
}

TEST_F(Selection, ATapFocusesACardAndASecondTapStartsTheGameWithThatChef) {
    GameData::BackgroundRandomChefIndex = 4;
    Enter();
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
    view.SetHorizontalNormalizedPosition(0.33F);
    view.SetVelocity({-2000, 0});
    Carousel().MovementFinished();
    Wait(3);
    const float at = view.horizontalNormalizedPosition();
    EXPECT_NEAR(at * 10, std::round(at * 10), 1e-3F) << "rests on a card";
    EXPECT_GT(at, 0.33F) << "glided on before snapping";
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(Selection, AFrameworkSceneOverTheScreenHidesItUntilItCloses) {
    ZeluCore::GlobalEvents::OnCoreSceneOpen("Library");  // before the masks were collected too
    scenes().Load("Select");
    world().Step();
    auto& canvas = *Find("Canvas").Get<engine::ui::Canvas>();
    ZeluCore::GlobalEvents::OnCoreSceneOpen("Library");
    EXPECT_FALSE(canvas.enabled());
    ZeluCore::GlobalEvents::OnCoreSceneClose("Library");
    EXPECT_TRUE(canvas.enabled());
}

}  // namespace
}  // namespace test
