#include "hub/gates/register.h"

#include "hub/gates/parental_gate_date.h"
#include "hub/gates/parental_gate_math.h"

namespace ZeluCore {

void RegisterGateTypes() {
    engine::Registry::Add<ParentalGateDate>("ParentalGateDate");
    engine::Registry::Add<ParentalGateMath>("ParentalGateMath");
}

}  // namespace ZeluCore
