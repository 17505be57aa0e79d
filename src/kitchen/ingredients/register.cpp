#include "kitchen/ingredients/register.h"

#include "kitchen/ingredients/bowl_items.h"

namespace kitchen {

void RegisterIngredients() {
    engine::Registry::Add<Ingredient>("Ingredient");
    engine::Registry::Add<Flour>("Flour");
    engine::Registry::Add<Milk>("Milk");
    engine::Registry::Add<Oil>("Oil");
    engine::Registry::Add<Salt>("Salt");
    engine::Registry::Add<Water>("Water");
}

}  // namespace kitchen
