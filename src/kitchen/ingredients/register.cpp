/*
 * Ties the class name of each draggable ingredient to its C++ type in the engine's registry. It
 * has to run before anything looks one of these classes up by name.
 */
#include "kitchen/ingredients/register.h"

#include "kitchen/ingredients/bowl_items.h"
#include "kitchen/ingredients/pot_items.h"

namespace kitchen {

// The string is the key and repeats the class name, so renaming a class means changing both
// together. A new ingredient class needs a line of its own here.
void RegisterIngredients() {
    engine::Registry::Add<Ingredient>("Ingredient");
    engine::Registry::Add<Flour>("Flour");
    // Milk, Salt and Water are different classes from MilkTopView, SaltTopView and WaterTopView
    // below, and each pair keeps two separate keys.
    engine::Registry::Add<Milk>("Milk");
    engine::Registry::Add<Oil>("Oil");
    engine::Registry::Add<Salt>("Salt");
    engine::Registry::Add<Water>("Water");
    // The shared bases of the pot kinds are registered as well, ahead of the classes that extend
    // them. The PotItem template between them has no entry.
    engine::Registry::Add<PotIngredient>("PotIngredient");
    engine::Registry::Add<SettlingLiquid>("SettlingLiquid");
    engine::Registry::Add<PouredIn>("PouredIn");
    engine::Registry::Add<BananaTopView>("BananaTopView");
    engine::Registry::Add<BeetTopView>("BeetTopView");
    engine::Registry::Add<ButterTopView>("ButterTopView");
    engine::Registry::Add<CabbageTopView>("CabbageTopView");
    engine::Registry::Add<ChiliTopView>("ChiliTopView");
    engine::Registry::Add<ChocolateTopView>("ChocolateTopView");
    engine::Registry::Add<CreamTopView>("CreamTopView");
    engine::Registry::Add<GarlicTopView>("GarlicTopView");
    engine::Registry::Add<HoneyTopView>("HoneyTopView");
    engine::Registry::Add<MarshmallowTopView>("MarshmallowTopView");
    engine::Registry::Add<MilkTopView>("MilkTopView");
    engine::Registry::Add<OnionTopView>("OnionTopView");
    engine::Registry::Add<PumpkinTopView>("PumpkinTopView");
    engine::Registry::Add<PurpleYamTopView>("PurpleYamTopView");
    engine::Registry::Add<SaltTopView>("SaltTopView");
    engine::Registry::Add<SodaTopView>("SodaTopView");
    engine::Registry::Add<SpinachTopView>("SpinachTopView");
    engine::Registry::Add<StrawberryTopView>("StrawberryTopView");
    engine::Registry::Add<SugarTopView>("SugarTopView");
    engine::Registry::Add<TomatoTopView>("TomatoTopView");
    engine::Registry::Add<WaterTopView>("WaterTopView");
    engine::Registry::Add<WhiteChocolateTopView>("WhiteChocolateTopView");
    engine::Registry::Add<YamTopView>("YamTopView");
}

}  // namespace kitchen
