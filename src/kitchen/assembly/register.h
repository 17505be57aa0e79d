#pragma once

namespace kitchen {

/// Registers the assembly scene's components and its utensils by class name.
void RegisterAssembly();

}  // namespace kitchen
