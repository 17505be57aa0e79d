#include "kitchen/assembly/phase_two_info.h"

#include <optional>
#include <string>

#include "engine/core/log.h"

namespace kitchen {

namespace {

using I = IngredientType;
using engine::Vec2;

struct Placed {
    IngredientType type;
    std::optional<Vec2> at;
};
using Row = std::vector<Placed>;

const Row* PotRow(CharacterKind chef) {
    static const Row sweet{{I::Butter, Vec2(592, 197)},
                           {I::Chocolate, Vec2(208, 162)},
                           {I::Sugar, Vec2(604, -196)},
                           {I::Milk, Vec2(217, -153)}};
    static const Row regular{{I::Chili, Vec2(511, 274)},   {I::Garlic, Vec2(222, 294)}, {I::Onion, Vec2(538, -249)},
                             {I::Tomato, Vec2(225, -250)}, {I::Salt, Vec2(501, 60)},    {I::Water, Vec2(217, 84)}};
    static const Row crazy{{I::Chili, Vec2(511, 274)},   {I::Garlic, Vec2(222, 294)}, {I::Onion, Vec2(538, -249)},
                           {I::Tomato, Vec2(225, -250)}, {I::Salt, Vec2(501, 60)},    {I::Soda, Vec2(217, 84)}};
    static const Row halloween{
        {I::Chili, Vec2(511, 274)}, {I::Pumpkin, Vec2(504, -224)}, {I::Yam, Vec2(165, -221)}, {I::Salt, Vec2(501, 60)}};
    static const Row unicorn{{I::Banana, Vec2(226, -242)},
                             {I::Strawberry, Vec2(215, 363)},
                             {I::WhiteChocolate, Vec2(557, 90)},
                             {I::Cream, Vec2(217, 84)},
                             {I::Marshmallow, Vec2(560, -236)}};
    static const Row christmass{{I::Chili, Vec2(226, -242)}, {I::Salt, Vec2(215, 363)},   {I::Spinach, Vec2(557, 90)},
                                {I::Garlic, Vec2(217, 84)},  {I::Onion, Vec2(560, -236)}, {I::Water, Vec2(520, 351)}};
    static const Row pirate{{I::Cabbage, Vec2(226, -242)},
                            {I::Onion, Vec2(215, 363)},
                            {I::PurpleYam, Vec2(557, 90)},
                            {I::Spinach, Vec2(217, 84)},
                            {I::Milk, Vec2(560, -236)}};
    static const Row kawaii{{I::Banana, Vec2(226, -242)},
                            {I::Strawberry, Vec2(215, 363)},
                            {I::Beet, Vec2(557, 90)},
                            {I::Honey, Vec2(217, 84)},
                            {I::Milk, Vec2(560, -236)}};
    static const Row american{{I::Chili, Vec2(215, 363)}, {I::Garlic, Vec2(217, 84)}, {I::Tomato, Vec2(226, -242)},
                              {I::Milk, Vec2(560, -236)}, {I::Salt, Vec2(520, 351)},  {I::Soda, Vec2(557, 90)}};
    switch (chef) {
        case CharacterKind::Sweet:
            return &sweet;
        case CharacterKind::Regular:
            return &regular;
        case CharacterKind::Crazy:
            return &crazy;
        case CharacterKind::Halloween:
            return &halloween;
        case CharacterKind::Unicorn:
            return &unicorn;
        case CharacterKind::Christmass:
            return &christmass;
        case CharacterKind::Pirate:
            return &pirate;
        case CharacterKind::Kawaii:
            return &kawaii;
        case CharacterKind::American:
            return &american;
        default:
            return nullptr;
    }
}

const Row* SliceRow(CharacterKind chef) {
    static const Row sweet{{I::Chocolate, std::nullopt}};
    static const Row regular{{I::Tomato, Vec2(370, 450)},
                             {I::Onion, Vec2(51, 450)},
                             {I::Garlic, Vec2(-245, 395)},
                             {I::Chili, Vec2(-523, 450)}};
    static const Row halloween{{I::Chili, Vec2(-480, 454)}, {I::Pumpkin, Vec2(-49, 450)}, {I::Yam, Vec2(391, 450)}};
    static const Row unicorn{
        {I::Banana, Vec2(-340, 450)}, {I::Strawberry, Vec2(27, 450)}, {I::WhiteChocolate, Vec2(391, 450)}};
    static const Row christmass{{I::Chili, Vec2(-340, 450)}, {I::Garlic, Vec2(27, 450)}, {I::Onion, Vec2(340, 450)}};
    static const Row pirate{{I::Cabbage, Vec2(-340, 450)}, {I::Onion, Vec2(-27, 450)}, {I::PurpleYam, Vec2(340, 450)}};
    static const Row kawaii{{I::Strawberry, Vec2(-340, 450)}, {I::Banana, Vec2(-27, 450)}, {I::Beet, Vec2(340, 450)}};
    static const Row american{{I::Chili, Vec2(-340, 450)}, {I::Garlic, Vec2(27, 450)}, {I::Tomato, Vec2(340, 450)}};
    switch (chef) {
        case CharacterKind::Sweet:
            return &sweet;
        case CharacterKind::Regular:
        case CharacterKind::Crazy:
            return &regular;
        case CharacterKind::Halloween:
            return &halloween;
        case CharacterKind::Unicorn:
            return &unicorn;
        case CharacterKind::Christmass:
            return &christmass;
        case CharacterKind::Pirate:
            return &pirate;
        case CharacterKind::Kawaii:
            return &kawaii;
        case CharacterKind::American:
            return &american;
        default:
            return nullptr;
    }
}

std::vector<IngredientType> Types(const Row* row, CharacterKind chef) {
    std::vector<IngredientType> types;
    if (!row) {
        engine::log::Error("No case found for characterKind[" + NameOf(chef) + "]");
        return types;
    }
    for (const auto& placed : *row) types.push_back(placed.type);
    return types;
}

std::map<IngredientType, Vec2> Positions(const Row* row, CharacterKind chef) {
    std::map<IngredientType, Vec2> positions;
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
    return Types(PotRow(chef), chef);
}

std::map<IngredientType, Vec2> PhaseTwoInfo::GetThumbsPositions(CharacterKind chef) {
    return Positions(PotRow(chef), chef);
}

std::vector<IngredientType> PhaseTwoInfo::GetSliceItemIngredientTypes(CharacterKind chef) {
    return Types(SliceRow(chef), chef);
}

std::map<IngredientType, Vec2> PhaseTwoInfo::GetSliceItemPositions(CharacterKind chef) {
    return Positions(SliceRow(chef), chef);
}

}  // namespace kitchen
