/*
 * Checks the numbering that ties content ids to chefs, and the theme names built from that
 * numbering. Content ids run from 1 to 11 and the kinds from 0 to 10, so a slip by one in either
 * direction fails here. The theme cases write static state of GameData, so each case sets both the
 * chosen and the drawn chef before it reads a name.
 */
#include <gtest/gtest.h>

#include "kitchen/game/game_data.h"
#include "kitchen/game/theme_sprite.h"
#include "support/log_guard.h"

namespace test {
namespace {

using kitchen::CharacterKind;
using kitchen::GameContentMapper;

TEST(GameContent, IdsAreTheKindPlusOneBothWays) {
    for (int id = 1; id <= 11; ++id) {
        const auto kind = GameContentMapper::Content(id);
        ASSERT_TRUE(kind) << id;
        EXPECT_EQ(static_cast<int>(*kind), id - 1);
        EXPECT_EQ(GameContentMapper::GetContentID(*kind), id);
    }
    EXPECT_FALSE(GameContentMapper::Content(0));
    EXPECT_FALSE(GameContentMapper::Content(12));
    // None has no id: the lookup logs an error and falls back to 0, a number that Content refuses.
    // The error is announced before the call that causes it.
    ExpectError("No contentId found for content[None]");
    EXPECT_EQ(GameContentMapper::GetContentID(CharacterKind::None), 0);
}

TEST(GameContent, OnlyThreeChefsHaveNoDoughShapes) {
    int without = 0;
    for (const auto& [name, kind] : EnumNames(CharacterKind{})) without += kitchen::HasShapes(kind) ? 0 : 1;
    EXPECT_EQ(without, 3);
    EXPECT_FALSE(kitchen::HasShapes(CharacterKind::Christmass));
    EXPECT_TRUE(kitchen::HasShapes(CharacterKind::Random));
}

TEST(ThemeSprite, ANameIsReadAheadForTheChefOnceTheGamesChefIsSettled) {
    using kitchen::GameData;
    using kitchen::ThemeSprite;
    const int random = static_cast<int>(CharacterKind::Random);
    const struct {
        int chosen, drawn;
        std::string_view name, ahead;
    } cases[] = {
        {3, GameData::kNoBackgroundChef, "Themes/{chef}/Prep 01/mix01", "Themes/3/Prep 01/mix01"},
        {random, GameData::kNoBackgroundChef, "Themes/{chef}/Prep 01/mix01", "Themes/{chef}/Prep 01/mix01"},
        {random, 5, "Themes/{chef}/Prep 01/mix01", "Themes/5/Prep 01/mix01"},
        {3, GameData::kNoBackgroundChef, "Home/background", "Home/background"},
    };
    // With Random chosen the name can't be settled until a chef is drawn: kNoBackgroundChef leaves
    // {chef} standing, while a drawn 5 gives Themes/5.
    for (const auto& each : cases) {
        GameData::SetCharacterIndex(each.chosen);
        GameData::BackgroundRandomChefIndex = each.drawn;
        EXPECT_EQ(ThemeSprite::ResolvedAhead(each.name), each.ahead) << each.chosen << " " << each.drawn;
        EXPECT_EQ(GameData::BackgroundRandomChefIndex, each.drawn) << "reading ahead draws no chef";
    }
}

}  // namespace
}  // namespace test
