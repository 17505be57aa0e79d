/*
 * Loads a scene with one table once for each of three chefs and looks at what the
 * GamePlayBackground component has done to the table after a single step. The chef chosen in
 * GameData fills the {chef} part of the decorations path, so the choice has to be made before the
 * scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "kitchen/game/character_kind.h"
#include "kitchen/game/game_data.h"
#include "kitchen_fixture.h"

namespace test {
namespace {

using kitchen::CharacterKind;

class GamePlayBackground : public KitchenTest {};

// The table of a chef's game is tinted and laid with that chef's decorations, beneath what stands on it; the classic
// chef keeps the plain table.
TEST_F(GamePlayBackground, LaysTheChosenChefsDecorationsUnderWhatIsOnTheTable) {
    // The classic chef gets a template as well, so its plain table is due to the choice of chef
    // and not to a template that can't be found.
    for (int chef = 0; chef < kitchen::kChefCount; ++chef) {
        Write("Themes/" + std::to_string(chef) + "/Laid.template",
              R"({"name": "Laid )" + std::to_string(chef) + R"(", "components": [{"type": "RectTransform"}]})");
    }
    SetScenes({{"Kitchen", R"({"objects": [{"name": "Table",
        "components": [{"type": "RectTransform"}, {"type": "Image"},
                       {"type": "GamePlayBackground", "decorations": "Themes/{chef}/Laid"}],
        "children": [{"name": "Plate", "components": [{"type": "RectTransform"}]}]}]})"}});
    const struct {
        CharacterKind chef;
        const char* first;  // the table's first child
        bool tinted;
    } cases[] = {
        {CharacterKind::Sweet, "Laid 0", true},
        {CharacterKind::Halloween, "Laid 3", true},
        {CharacterKind::Regular, "Plate", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(kitchen::NameOf(each.chef));
        kitchen::GameData::SetCharacterIndex(static_cast<int>(each.chef));
        scenes().Load("Kitchen");
        world().Step();
        const engine::Object& table = Find("Table");
        ASSERT_FALSE(table.children().empty());
        // The decorations have to come first among the children to lie beneath the plate. With
        // them the table has two children, without them only its plate.
        EXPECT_EQ(table.children().front()->name(), each.first);
        EXPECT_EQ(table.children().size(), each.tinted ? 2U : 1U);
        EXPECT_EQ(table.Get<engine::ui::Image>()->useHueShift, each.tinted);
    }
}

}  // namespace
}  // namespace test
