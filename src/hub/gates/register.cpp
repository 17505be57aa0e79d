/*
 * Adds the two parental gates to the engine's registry, each under its class name with the
 * namespace.
 */
#include "hub/gates/register.h"

#include "hub/gates/parental_gate_date.h"
#include "hub/gates/parental_gate_math.h"

namespace ZeluCore {

void RegisterGateTypes() {
    engine::Registry::Add<ParentalGateDate>("ZeluCore::ParentalGateDate");
    engine::Registry::Add<ParentalGateMath>("ZeluCore::ParentalGateMath");
}

}  // namespace ZeluCore
