/*
 * Turns ingredient kinds into the names used for tags and resource paths, and picks the variants
 * of their pot pictures.
 */
#include "kitchen/ingredients/ingredient_type.h"

#include <cctype>

#include "engine/scene/codec.h"

namespace kitchen {

std::string NameOf(IngredientType type) {
    return std::string(engine::EnumName(type));
}

std::string LowerName(IngredientType type) {
    std::string name = NameOf(type);
    // std::tolower is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return name;
}

bool PotIngredientTypeExtensions::HasInPotBlueprint(IngredientType type) {
    return type != IngredientType::Salt;
}

std::string PotIngredientTypeExtensions::GetBlueprintNameAddition(IngredientType type, CharacterKind chef) {
    const bool own = type == IngredientType::Banana || type == IngredientType::Strawberry;
    return own && chef == CharacterKind::Kawaii ? "_option2" : "";
}

}  // namespace kitchen
