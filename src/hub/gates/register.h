#pragma once

namespace ZeluCore {

/// Registers the parental gates.
void RegisterGateTypes();

}  // namespace ZeluCore
