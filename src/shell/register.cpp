#include "shell/register.h"

#include "engine/scene/registry.h"
#include "shell/lifecycle/app_lifecycle_listener.h"
#include "shell/scenes/screen_loader.h"
#include "shell/settings/game_extra_settings.h"
#include "shell/settings/game_settings.h"
#include "shell/settings/settings_manager.h"
#include "shell/sound/background_music.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/resources.h"

namespace ZeluCore {

void RegisterShellTypes() {
    RegisterTextAssetLoader();
    engine::Registry::Add<GameSettings>("ZeluCore::GameSettings");
    engine::Registry::Add<GameExtraSettings>("ZeluCore::GameExtraSettings");
    engine::Registry::Add<SettingsManager>("ZeluCore::SettingsManager");
    engine::Registry::Add<SoundManager>("ZeluCore::SoundManager");
    engine::Registry::Add<BackgroundMusic>("ZeluCore::BackgroundMusic");
    engine::Registry::Add<AppLifecycleListener>("ZeluCore::AppLifecycleListener");
    engine::Registry::Add<ScreenLoader>("ZeluCore::ScreenLoader");
}

}  // namespace ZeluCore
