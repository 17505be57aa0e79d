#pragma once

namespace ZeluCore::ZeluCloud {

/// Registers the cloud client's, the game mode's and analytics' components.
void RegisterTypes();

}  // namespace ZeluCore::ZeluCloud
