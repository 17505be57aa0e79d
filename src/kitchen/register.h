#pragma once

namespace kitchen {

/// Registers the kitchen's components with the engine.
void RegisterTypes();

}  // namespace kitchen
