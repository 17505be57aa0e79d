/*
 * Checks the per-chef tables of pot and board ingredients and their places on screen. Ingredient
 * lists are compared whole and in order, while places are sampled by single entries. Kinds that
 * are no chef must give empty results and log an error.
 */
#include <gmock/gmock.h>

#include "kitchen/assembly/phase_two_info.h"
#include "support/log_guard.h"

namespace test {
namespace {

using kitchen::CharacterKind;
using kitchen::IngredientType;
using kitchen::PhaseTwoInfo;
using I = kitchen::IngredientType;
using engine::Vec2;

TEST(PhaseTwoInfo, EachChefHasItsPotAndBoardInOrderWithTheirPlaces) {
    struct Case {
        CharacterKind chef;
        std::vector<IngredientType> pot, board;
        // The ingredient whose place is looked up, which need not lead the board list: Regular's
        // board starts with Tomato, but Garlic is checked.
        IngredientType firstOnBoard;
        Vec2 boardPlace;
    };
    for (const Case& c : {
             Case{CharacterKind::Regular,
                  {I::Chili, I::Garlic, I::Onion, I::Tomato, I::Salt, I::Water},
                  {I::Tomato, I::Onion, I::Garlic, I::Chili},
                  I::Garlic,
                  {-245, 395}},
             Case{CharacterKind::Crazy,
                  {I::Chili, I::Garlic, I::Onion, I::Tomato, I::Salt, I::Soda},
                  {I::Tomato, I::Onion, I::Garlic, I::Chili},
                  I::Chili,
                  {-523, 450}},
             Case{CharacterKind::Halloween,
                  {I::Chili, I::Pumpkin, I::Yam, I::Salt},
                  {I::Chili, I::Pumpkin, I::Yam},
                  I::Chili,
                  {-480, 454}},
             Case{CharacterKind::Kawaii,
                  {I::Banana, I::Strawberry, I::Beet, I::Honey, I::Milk},
                  {I::Strawberry, I::Banana, I::Beet},
                  I::Banana,
                  {-27, 450}},
             Case{CharacterKind::American,
                  {I::Chili, I::Garlic, I::Tomato, I::Milk, I::Salt, I::Soda},
                  {I::Chili, I::Garlic, I::Tomato},
                  I::Tomato,
                  {340, 450}},
         }) {
        // Names the chef in a failure message, as the checks below are shared by the whole table.
        SCOPED_TRACE(static_cast<int>(c.chef));
        EXPECT_EQ(PhaseTwoInfo::GetIngredients(c.chef), c.pot);
        EXPECT_EQ(PhaseTwoInfo::GetSliceItemIngredientTypes(c.chef), c.board);
        // Compares just the number of places, so a pot of six ingredients needs six thumbs.
        EXPECT_EQ(PhaseTwoInfo::GetThumbsPositions(c.chef).size(), c.pot.size());
        EXPECT_EQ(PhaseTwoInfo::GetSliceItemPositions(c.chef).at(c.firstOnBoard), c.boardPlace);
    }
    // These two chefs are not in the table above and get a single place checked here.
    EXPECT_EQ(PhaseTwoInfo::GetThumbsPositions(CharacterKind::Christmass).at(I::Water), Vec2(520, 351));
    EXPECT_EQ(PhaseTwoInfo::GetThumbsPositions(CharacterKind::Sweet).at(I::Milk), Vec2(217, -153));
}

TEST(PhaseTwoInfo, TheSweetChefsChocolateKeepsTheTemplatesPlace) {
    EXPECT_EQ(PhaseTwoInfo::GetSliceItemIngredientTypes(CharacterKind::Sweet),
              std::vector<IngredientType>{I::Chocolate});
    // Having a board ingredient does not imply having a place, so a caller must cope with a
    // missing entry and leave the item where it is.
    EXPECT_TRUE(PhaseTwoInfo::GetSliceItemPositions(CharacterKind::Sweet).empty());
}

TEST(PhaseTwoInfo, AKindThatIsNoChefHasNothingAfterAnError) {
    for (const CharacterKind kind : {CharacterKind::None, CharacterKind::Random, CharacterKind::MyPizzeria}) {
        // The error is announced before the call that logs it, and the two pairs of getters word
        // it differently. Three kinds with four calls make twelve expected errors.
        ExpectError("No case found for characterKind[");
        EXPECT_TRUE(PhaseTwoInfo::GetIngredients(kind).empty());
        ExpectError("No case found for characterKind[");
        EXPECT_TRUE(PhaseTwoInfo::GetSliceItemIngredientTypes(kind).empty());
        ExpectError("No case found for case ");
        EXPECT_TRUE(PhaseTwoInfo::GetThumbsPositions(kind).empty());
        ExpectError("No case found for case ");
        EXPECT_TRUE(PhaseTwoInfo::GetSliceItemPositions(kind).empty());
    }
}

}  // namespace
}  // namespace test
