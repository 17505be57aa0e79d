/*
 * Checks how linked content becomes a focused character and a scene change. The manager turns the
 * first id into a character, stores it in static game data and has the selection scene loaded;
 * refused content leaves both alone.
 */
#include <gtest/gtest.h>

#include "device/deep_link_manager.h"
#include "engine/scene/scene.h"
#include "kitchen/game/game_data.h"
#include "kitchen/game/game_deep_link_manager.h"
#include "kitchen_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

using kitchen::CharacterKind;
using kitchen::GameData;
using Action = ZeluCore::DeepLink::AppContentData::ActionType;

class GameLinks : public KitchenTest {
protected:
    GameLinks() {
        SetScenes({{"Home", R"({"objects": []})"}, {"Select", R"({"objects": []})"}});
        scenes().Load("Home");
        world().Step();
        manager = &engine::Object::Create("Links").Add<kitchen::GameDeepLinkManager>();
        // The focus is static and could carry over from an earlier test, which would spoil the
        // check that refused links leave it empty.
        GameData::NextCharacterToFocusOn.reset();
    }
    bool Open(Action action, std::vector<int> ids) { return manager->TryOpenGameContent({action, std::move(ids)}); }
    kitchen::GameDeepLinkManager* manager = nullptr;
};

TEST_F(GameLinks, EitherActionOpensTheSelectionWithTheFirstLinkedChoiceInFocus) {
    // Id 8 gives Kawaii, and the 3 after it is ignored.
    EXPECT_TRUE(Open(Action::FocusOnSelection, {8, 3}));
    EXPECT_EQ(GameData::NextCharacterToFocusOn, CharacterKind::Kawaii);
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Select");
    EXPECT_TRUE(Open(Action::GoToGameplay, {11}));
    EXPECT_EQ(GameData::NextCharacterToFocusOn, CharacterKind::MyPizzeria) << "no link starts a game by itself";
}

TEST_F(GameLinks, ContentTheGameDoesNotKnowChangesNothing) {
    // No logged error is expected for an empty id list, unlike an unknown id or action.
    EXPECT_FALSE(Open(Action::FocusOnSelection, {}));
    ExpectError("No SceneType found for key[12]");
    EXPECT_FALSE(Open(Action::FocusOnSelection, {12}));
    ExpectError("No case found for contentData.actionType[None]");
    EXPECT_FALSE(Open(Action::None, {2}));
    EXPECT_FALSE(GameData::NextCharacterToFocusOn);
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Home");
}

TEST_F(GameLinks, ASecondManagerGoesAway) {
    auto& second = engine::Object::Create("Again").Add<kitchen::GameDeepLinkManager>();
    // The extra manager's object goes away within a frame, so the lookup by name comes after the
    // step.
    world().Step();
    EXPECT_EQ(kitchen::GameDeepLinkManager::Instance(), manager);
    EXPECT_NE(&second, manager);
    EXPECT_EQ(scenes().Find("Again"), nullptr);
}

}  // namespace
}  // namespace test
