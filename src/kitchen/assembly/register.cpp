/*
 * Fills the engine's registry with the component classes the assembly scene is built from: the
 * stage controller, the shape panel and its buttons, the utensils and the classes that handle
 * dragged toppings. The ingredients' own registration runs first, then one call per class ties a
 * string key to a C++ type.
 */
#include "kitchen/assembly/register.h"

#include "kitchen/assembly/next_button.h"
#include "kitchen/assembly/preparation_phase_two_controller.h"
#include "kitchen/assembly/shape_selection_panel.h"
#include "kitchen/assembly/toppings.h"
#include "kitchen/ingredients/register.h"
#include "kitchen/utensils/cheese_buildup.h"
#include "kitchen/utensils/dough.h"
#include "kitchen/utensils/grater.h"
#include "kitchen/utensils/knife.h"
#include "kitchen/utensils/ladle.h"
#include "kitchen/utensils/pot.h"
#include "kitchen/utensils/roller.h"

namespace kitchen {

void RegisterAssembly() {
    using engine::Registry;
    RegisterIngredients();
    // The key is a plain string, separate from the template argument. Renaming a C++ class leaves
    // its key as it was, so the two are kept equal by hand.
    Registry::Add<PreparationPhaseTwoController>("PreparationPhaseTwoController");
    Registry::Add<NextButton>("NextButton");
    Registry::Add<ShapeSelectionPanel>("ShapeSelectionPanel");
    Registry::Add<ShapeSelectionPanelButton>("ShapeSelectionPanelButton");
    Registry::Add<Roller>("Roller");
    Registry::Add<Dough>("Dough");
    Registry::Add<CheeseBuildup>("CheeseBuildup");
    Registry::Add<Knife>("Knife");
    Registry::Add<SliceItem>("SliceItem");
    Registry::Add<CookingBase>("CookingBase");
    Registry::Add<WoodSpoon>("WoodSpoon");
    Registry::Add<Pot>("Pot");
    Registry::Add<PotTopView>("PotTopView");
    Registry::Add<Ladle>("Ladle");
    Registry::Add<Grater>("Grater");
    Registry::Add<ContentTouchManager>("ContentTouchManager");
    Registry::Add<ThumbnailItem>("ThumbnailItem");
    Registry::Add<ItemUser>("ItemUser");
    Registry::Add<Toppings>("Toppings");
    Registry::Add<DragDropItem>("DragDropItem");
}

}  // namespace kitchen
