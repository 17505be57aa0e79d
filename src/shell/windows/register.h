#pragma once

namespace ZeluCore {

/// Registers the window layer's components and the base of the framework's buttons.
void RegisterWindowTypes();

}  // namespace ZeluCore
