#pragma once

namespace app {

/// Registers every class that scene files can name, module by module: the one place that lists them. Safe to call
/// again (each world calls it once it exists).
void RegisterTypes();

}  // namespace app
