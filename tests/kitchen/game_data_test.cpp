#include <gtest/gtest.h>

#include "kitchen/game/game_data.h"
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

}  // namespace
}  // namespace test
