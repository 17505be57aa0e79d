#include "hub/gates/register.h"

#include "hub/gates/parental_gate_date.h"

namespace ZeluCore {

void RegisterGateTypes() {
    engine::Registry::Add<ParentalGateDate>("ParentalGateDate");
}

}  // namespace ZeluCore
