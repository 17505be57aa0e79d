/*
 * Answers four lookups from one fixed table that gives each chef a row for the pot and a row for
 * the cutting board. The public functions differ only in the row they choose and in whether they
 * want types or positions; Types and Positions do the work, and both find the row through RowOf.
 * Lists of types keep the row's order, while the position maps are sorted by type. A chef outside
 * the table gives an empty result and an error log.
 */
#include "kitchen/assembly/phase_two_info.h"

#include <array>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace kitchen {

namespace {

using I = IngredientType;
using engine::Vec2;

// An ingredient with an optional place. One without a place still appears in the list of types but
// is left out of the positions, so callers must not expect an entry for each type.
struct Placed {
    IngredientType type;
    std::optional<Vec2> at;
};
using Row = std::vector<Placed>;

// What one chef cooks in the pot and cuts on the board.
struct ChefRows {
    Row pot;
    // Each type here is also in the same chef's pot row. FinishSlice looks for a thumb of the cut
    // type to fly to, so a new entry should keep to this.
    Row slice;
};

// The chefs in their order, 0 to 8.
const std::array<ChefRows, 9>& Chefs() {
    // Both tables are built on the first call and live until the program ends, so the pointers
    // RowOf returns stay valid. This row is shared by two chefs: a change to it reaches both.
    static const Row regular_slice{{I::Tomato, Vec2(370, 450)},
                                   {I::Onion, Vec2(51, 450)},
                                   {I::Garlic, Vec2(-245, 395)},
                                   {I::Chili, Vec2(-523, 450)}};
    // A chef's place in the array is its CharacterKind value, so the entries must stay in the
    // order of that enum, and a new chef needs a larger array size as well. Value 1, for example,
    // gives the regular chef with six pot ingredients and four to cut.
    static const std::array<ChefRows, 9> chefs{{
        // Sweet
        {{{I::Butter, Vec2(592, 197)},
          {I::Chocolate, Vec2(208, 162)},
          {I::Sugar, Vec2(604, -196)},
          {I::Milk, Vec2(217, -153)}},
         {{I::Chocolate, std::nullopt}}},
        // Regular
        {{{I::Chili, Vec2(511, 274)},
          {I::Garlic, Vec2(222, 294)},
          {I::Onion, Vec2(538, -249)},
          {I::Tomato, Vec2(225, -250)},
          {I::Salt, Vec2(501, 60)},
          {I::Water, Vec2(217, 84)}},
         regular_slice},
        // Crazy: the regular chef's, with soda for water
        {{{I::Chili, Vec2(511, 274)},
          {I::Garlic, Vec2(222, 294)},
          {I::Onion, Vec2(538, -249)},
          {I::Tomato, Vec2(225, -250)},
          {I::Salt, Vec2(501, 60)},
          {I::Soda, Vec2(217, 84)}},
         regular_slice},
        // Halloween
        {{{I::Chili, Vec2(511, 274)},
          {I::Pumpkin, Vec2(504, -224)},
          {I::Yam, Vec2(165, -221)},
          {I::Salt, Vec2(501, 60)}},
         {{I::Chili, Vec2(-480, 454)}, {I::Pumpkin, Vec2(-49, 450)}, {I::Yam, Vec2(391, 450)}}},
        // Unicorn
        {{{I::Banana, Vec2(226, -242)},
          {I::Strawberry, Vec2(215, 363)},
          {I::WhiteChocolate, Vec2(557, 90)},
          {I::Cream, Vec2(217, 84)},
          {I::Marshmallow, Vec2(560, -236)}},
         {{I::Banana, Vec2(-340, 450)}, {I::Strawberry, Vec2(27, 450)}, {I::WhiteChocolate, Vec2(391, 450)}}},
        // Christmass
        {{{I::Chili, Vec2(226, -242)},
          {I::Salt, Vec2(215, 363)},
          {I::Spinach, Vec2(557, 90)},
          {I::Garlic, Vec2(217, 84)},
          {I::Onion, Vec2(560, -236)},
          {I::Water, Vec2(520, 351)}},
         {{I::Chili, Vec2(-340, 450)}, {I::Garlic, Vec2(27, 450)}, {I::Onion, Vec2(340, 450)}}},
        // Pirate
        {{{I::Cabbage, Vec2(226, -242)},
          {I::Onion, Vec2(215, 363)},
          {I::PurpleYam, Vec2(557, 90)},
          {I::Spinach, Vec2(217, 84)},
          {I::Milk, Vec2(560, -236)}},
         {{I::Cabbage, Vec2(-340, 450)}, {I::Onion, Vec2(-27, 450)}, {I::PurpleYam, Vec2(340, 450)}}},
        // Kawaii
        {{{I::Banana, Vec2(226, -242)},
          {I::Strawberry, Vec2(215, 363)},
          {I::Beet, Vec2(557, 90)},
          {I::Honey, Vec2(217, 84)},
          {I::Milk, Vec2(560, -236)}},
         {{I::Strawberry, Vec2(-340, 450)}, {I::Banana, Vec2(-27, 450)}, {I::Beet, Vec2(340, 450)}}},
        // American
        {{{I::Chili, Vec2(215, 363)},
          {I::Garlic, Vec2(217, 84)},
          {I::Tomato, Vec2(226, -242)},
          {I::Milk, Vec2(560, -236)},
          {I::Salt, Vec2(520, 351)},
          {I::Soda, Vec2(557, 90)}},
         {{I::Chili, Vec2(-340, 450)}, {I::Garlic, Vec2(27, 450)}, {I::Tomato, Vec2(340, 450)}}},
    }};
    return chefs;
}

// One of a chef's rows, or none for a value outside 0..8.
const Row* RowOf(CharacterKind chef, Row ChefRows::*part) {
    // A negative value turns into a huge index here, but the test below runs before anything is
    // read. The upper limit comes from the table itself: 8 is the last valid index and 9 gives
    // null.
    const auto index = static_cast<std::size_t>(chef);
    if (chef < CharacterKind::Sweet || index >= Chefs().size()) return nullptr;
    // The member pointer picks the pot or the slice row, so one function serves both.
    return &(Chefs()[index].*part);
}

std::vector<IngredientType> Types(CharacterKind chef, Row ChefRows::*part) {
    std::vector<IngredientType> types;
    const Row* row = RowOf(chef, part);
    if (!row) {
        engine::log::Error("No case found for characterKind[" + NameOf(chef) + "]");
        return types;
    }
    for (const auto& placed : *row) types.push_back(placed.type);
    return types;
}

// For the sweet chef's slice row the result is empty without any error, because its one
// ingredient, Chocolate, has no place, while Types still returns it. If a type stood twice in a
// row, the later place would win.
std::map<IngredientType, Vec2> Positions(CharacterKind chef, Row ChefRows::*part) {
    std::map<IngredientType, Vec2> positions;
    const Row* row = RowOf(chef, part);
    if (!row) {
        engine::log::Error("No case found for case " + NameOf(chef));
        return positions;
    }
    for (const auto& placed : *row) {
        if (placed.at) positions[placed.type] = *placed.at;
    }
    return positions;
}

}  // namespace

std::vector<IngredientType> PhaseTwoInfo::GetIngredients(CharacterKind chef) {
    return Types(chef, &ChefRows::pot);
}

std::map<IngredientType, Vec2> PhaseTwoInfo::GetThumbsPositions(CharacterKind chef) {
    return Positions(chef, &ChefRows::pot);
}

std::vector<IngredientType> PhaseTwoInfo::GetSliceItemIngredientTypes(CharacterKind chef) {
    return Types(chef, &ChefRows::slice);
}

std::map<IngredientType, Vec2> PhaseTwoInfo::GetSliceItemPositions(CharacterKind chef) {
    return Positions(chef, &ChefRows::slice);
}

}  // namespace kitchen
