#include "kitchen/assembly/register.h"

#include "kitchen/utensils/cheese_buildup.h"
#include "kitchen/utensils/dough.h"
#include "kitchen/utensils/roller.h"

namespace kitchen {

void RegisterAssembly() {
    engine::Registry::Add<Roller>("Roller");
    engine::Registry::Add<Dough>("Dough");
    engine::Registry::Add<CheeseBuildup>("CheeseBuildup");
}

}  // namespace kitchen
