#pragma once

namespace ZeluCore {

/// Registers the shell's components and its resource loaders. Called once per world.
void RegisterShellTypes();

}  // namespace ZeluCore
