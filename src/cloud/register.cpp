/*
 * Enters the cloud, game mode and analytics components into the engine's registry, each under its
 * qualified name.
 */
#include "cloud/register.h"

#include "cloud/analytics/analytics_manager.h"
#include "cloud/change_tracking.h"
#include "cloud/game_data.h"
#include "cloud/game_mode.h"
#include "cloud/zelu_cloud_manager.h"
#include "engine/scene/registry.h"

namespace ZeluCore::ZeluCloud {

void RegisterTypes() {
    // The names are plain text, not derived from the types. Renaming a class leaves its registered
    // name unchanged until the string is edited too.
    engine::Registry::Add<ZeluCloudManager>("ZeluCore::ZeluCloud::ZeluCloudManager");
    engine::Registry::Add<ZeluCloudChangeTrackingManager>("ZeluCore::ZeluCloud::ZeluCloudChangeTrackingManager");
    engine::Registry::Add<ZeluCloudGameDataManager>("ZeluCore::ZeluCloud::ZeluCloudGameDataManager");
    engine::Registry::Add<ZeluGameMode::ZeluGameModeManager>("ZeluCore::ZeluGameMode::ZeluGameModeManager");
    engine::Registry::Add<Analytics::AnalyticsManager>("ZeluCore::Analytics::AnalyticsManager");
}

}  // namespace ZeluCore::ZeluCloud
