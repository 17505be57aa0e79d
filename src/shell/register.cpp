/*
 * Fills the engine's registry with the shell's component types, each under a string name, after
 * setting up the text asset loader. It is a flat list without conditions or results, so a
 * component is known under its name only once this has run.
 */
#include "shell/register.h"

#include "engine/scene/registry.h"
#include "shell/fitting/screen_fitters.h"
#include "shell/fitting/screen_setters.h"
#include "shell/lifecycle/app_lifecycle_listener.h"
#include "shell/scenes/screen_loader.h"
#include "shell/settings/game_extra_settings.h"
#include "shell/settings/game_settings.h"
#include "shell/settings/settings_manager.h"
#include "shell/sound/background_music.h"
#include "shell/sound/sound_manager.h"
#include "shell/splash/company_splash_manager.h"
#include "shell/startup/loader.h"
#include "shell/utils/resources.h"

namespace ZeluCore {

void RegisterShellTypes() {
    // This goes through its own function because it sets up a resource loader, not a component
    // type with a name in the registry.
    RegisterTextAssetLoader();
    // The names are literals and are not derived from the types. Renaming a class leaves its
    // registered name as it was, so the two must be edited together if both are to change.
    engine::Registry::Add<GameSettings>("ZeluCore::GameSettings");
    engine::Registry::Add<GameExtraSettings>("ZeluCore::GameExtraSettings");
    engine::Registry::Add<SettingsManager>("ZeluCore::SettingsManager");
    engine::Registry::Add<SoundManager>("ZeluCore::SoundManager");
    engine::Registry::Add<BackgroundMusic>("ZeluCore::BackgroundMusic");
    engine::Registry::Add<AppLifecycleListener>("ZeluCore::AppLifecycleListener");
    engine::Registry::Add<ScreenLoader>("ZeluCore::ScreenLoader");
    engine::Registry::Add<Loader>("ZeluCore::Loader");
    engine::Registry::Add<CompanySplashManager>("ZeluCore::CompanySplashManager");

    engine::Registry::Add<ScreenSetter>("ZeluCore::ScreenSetter");
    engine::Registry::Add<PositionToLandscapeScreen>("ZeluCore::PositionToLandscapeScreen");
    engine::Registry::Add<PositionToPortraitScreen>("ZeluCore::PositionToPortraitScreen");
    engine::Registry::Add<ScaleToLandscapeScreen>("ZeluCore::ScaleToLandscapeScreen");
    engine::Registry::Add<ScaleToPortraitScreen>("ZeluCore::ScaleToPortraitScreen");
    engine::Registry::Add<SizeDeltaToPortraitScreen>("ZeluCore::SizeDeltaToPortraitScreen");
    engine::Registry::Add<LayoutGroupSpacingToScreenPortrait>("ZeluCore::LayoutGroupSpacingToScreenPortrait");
    // The exact spelling of these three names is part of the key: altering a letter registers the
    // type under a different name.
    engine::Registry::Add<UniversalRectTransfromToScreen>("ZeluCore::UniversalRectTransfromToScreen");
    engine::Registry::Add<UniversalRectTransfromToScreenLandscape>("ZeluCore::UniversalRectTransfromToScreenLandscape");
    engine::Registry::Add<UniversalRectTransfromToScreenPortrait>("ZeluCore::UniversalRectTransfromToScreenPortrait");
    engine::Registry::Add<TransformScaler>("ZeluCore::TransformScaler");
    engine::Registry::Add<ZeluCoreFitToScreen>("ZeluCore::ZeluCoreFitToScreen");
    engine::Registry::Add<ZeluCoreDetachChildrenOnAwake>("ZeluCore::ZeluCoreDetachChildrenOnAwake");
}

}  // namespace ZeluCore
