#pragma once

namespace ZeluCore {

/// Registers the window layer's components.
void RegisterWindowTypes();

}  // namespace ZeluCore
