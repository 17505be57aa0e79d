#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "kitchen/game/character_kind.h"

namespace kitchen {

/// The kinds of ingredient that are cut and cooked in the assembly scene. Each name is also the tag of the
/// kind's silhouette and, in lower case, part of its resource paths.
enum class IngredientType {
    Banana,
    Beet,
    Butter,
    Cabbage,
    Chili,
    Chocolate,
    Cream,
    Garlic,
    Honey,
    Marshmallow,
    Milk,
    Onion,
    Pumpkin,
    PurpleYam,
    Salt,
    Soda,
    Spinach,
    Strawberry,
    Sugar,
    Tomato,
    Water,
    WhiteChocolate,
    Yam,
};

constexpr auto EnumNames(IngredientType) {
    using I = IngredientType;
    return std::to_array<std::pair<std::string_view, IngredientType>>({
        {"Banana", I::Banana},   {"Beet", I::Beet},
        {"Butter", I::Butter},   {"Cabbage", I::Cabbage},
        {"Chili", I::Chili},     {"Chocolate", I::Chocolate},
        {"Cream", I::Cream},     {"Garlic", I::Garlic},
        {"Honey", I::Honey},     {"Marshmallow", I::Marshmallow},
        {"Milk", I::Milk},       {"Onion", I::Onion},
        {"Pumpkin", I::Pumpkin}, {"PurpleYam", I::PurpleYam},
        {"Salt", I::Salt},       {"Soda", I::Soda},
        {"Spinach", I::Spinach}, {"Strawberry", I::Strawberry},
        {"Sugar", I::Sugar},     {"Tomato", I::Tomato},
        {"Water", I::Water},     {"WhiteChocolate", I::WhiteChocolate},
        {"Yam", I::Yam},
    });
}

std::string NameOf(IngredientType type);
/// The name in lower case, as resource paths write it: "whitechocolate".
std::string LowerName(IngredientType type);

/// The naming rules of the pot's pictures.
struct PotIngredientTypeExtensions {
    /// Salt leaves no picture in the pot.
    static bool HasInPotBlueprint(IngredientType type);
    /// Kawaii's banana and strawberry have pot pictures of their own.
    static std::string GetBlueprintNameAddition(IngredientType type, CharacterKind chef);
};

}  // namespace kitchen
