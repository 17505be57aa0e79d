#pragma once

#include <map>
#include <vector>

#include "engine/core/math.h"
#include "kitchen/game/character_kind.h"
#include "kitchen/ingredients/ingredient_type.h"

namespace kitchen {

/// Which ingredients each chef cooks and cuts, in order, and where they stand in their stage groups (local
/// positions in canvas units). A chef outside 0..8 has none, after an error log.
struct PhaseTwoInfo {
    static std::vector<IngredientType> GetIngredients(CharacterKind chef);
    static std::map<IngredientType, engine::Vec2> GetThumbsPositions(CharacterKind chef);
    static std::vector<IngredientType> GetSliceItemIngredientTypes(CharacterKind chef);
    static std::map<IngredientType, engine::Vec2> GetSliceItemPositions(CharacterKind chef);
};

}  // namespace kitchen
