#pragma once

namespace kitchen {

/// Registers the draggable ingredients by class name.
void RegisterIngredients();

}  // namespace kitchen
