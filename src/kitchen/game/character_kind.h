#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kitchen {

/// What the child can choose on the selection screen: the nine chef themes 0..8, a random chef, or the pizzeria
/// decorator. The number of a theme is part of its resource paths ("Themes/3/...").
enum class CharacterKind : std::int32_t {
    None = -1,
    Sweet = 0,
    Regular = 1,
    Crazy = 2,
    Halloween = 3,
    Unicorn = 4,
    Christmass = 5,
    Pirate = 6,
    Kawaii = 7,
    American = 8,
    Random = 9,
    MyPizzeria = 10,
};

constexpr auto EnumNames(CharacterKind) {
    using K = CharacterKind;
    return std::to_array<std::pair<std::string_view, CharacterKind>>({
        {"None", K::None},
        {"Sweet", K::Sweet},
        {"Regular", K::Regular},
        {"Crazy", K::Crazy},
        {"Halloween", K::Halloween},
        {"Unicorn", K::Unicorn},
        {"Christmass", K::Christmass},
        {"Pirate", K::Pirate},
        {"Kawaii", K::Kawaii},
        {"American", K::American},
        {"Random", K::Random},
        {"MyPizzeria", K::MyPizzeria},
    });
}

/// The member's name, or its number for a value outside the enumeration.
std::string NameOf(CharacterKind kind);

/// Whether the assembly scene offers dough shapes for this kind: every kind but Halloween, Christmass and American.
bool HasShapes(CharacterKind kind);

/// The number of the chef themes, 0..8.
inline constexpr int kChefCount = 9;

enum class ShapeType : std::int32_t { Circle = 0, Square = 1, Flower = 2 };

constexpr auto EnumNames(ShapeType) {
    return std::to_array<std::pair<std::string_view, ShapeType>>(
        {{"Circle", ShapeType::Circle}, {"Square", ShapeType::Square}, {"Flower", ShapeType::Flower}});
}

std::string NameOf(ShapeType shape);

}  // namespace kitchen
