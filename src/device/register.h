#pragma once

namespace ZeluCore {

/// Registers the device services and the localization components. Called once per world.
void RegisterDeviceTypes();

}  // namespace ZeluCore
