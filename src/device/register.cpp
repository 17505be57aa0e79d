/*
 * Binds the device and localization types to the text names under which the engine's registry
 * holds them. It is one flat list with no conditions, so each call adds the same set.
 */
#include "device/register.h"

#include "device/android_file_manager.h"
#include "device/android_keycain_manager.h"
#include "device/android_rude_vivoz_on_device_getter.h"
#include "device/deep_link_manager.h"
#include "device/file_manager.h"
#include "device/localization/language_picker.h"
#include "device/localization/localization_manager.h"
#include "device/localization/localized_text.h"
#include "device/native_bridges.h"
#include "device/remote_assets_manager.h"
#include "device/texture_loading.h"
#include "engine/scene/registry.h"

namespace ZeluCore {

void RegisterDeviceTypes() {
    using engine::Registry;
    // Each name is a literal that spells out the full namespace, including the nested one of
    // `DeepLinkManager`. Renaming or moving a class doesn't change its string. `IOSZeluAPI`, from
    // the same header as `NativeEventsReceiver`, has static members only and is not in the list.
    Registry::Add<FileManager>("ZeluCore::FileManager");
    Registry::Add<AndroidRudeVivozOnDeviceGetter>("ZeluCore::AndroidRudeVivozOnDeviceGetter");
    Registry::Add<AndroidKeycainManager>("ZeluCore::AndroidKeycainManager");
    Registry::Add<AndroidFileManager>("ZeluCore::AndroidFileManager");
    Registry::Add<DeepLink::DeepLinkManager>("ZeluCore::DeepLink::DeepLinkManager");
    Registry::Add<RemoteAssetsManager>("ZeluCore::RemoteAssetsManager");
    Registry::Add<NativeEventsReceiver>("ZeluCore::NativeEventsReceiver");
    Registry::Add<TextureLoading>("ZeluCore::TextureLoading");
    Registry::Add<LocalizationManager>("ZeluCore::LocalizationManager");
    Registry::Add<LocalizedText>("ZeluCore::LocalizedText");
    Registry::Add<LocalizedRichText>("ZeluCore::LocalizedRichText");
    Registry::Add<FlagCubeController>("ZeluCore::FlagCubeController");
    Registry::Add<LanguagesController>("ZeluCore::LanguagesController");
    Registry::Add<LanguagesButton>("ZeluCore::LanguagesButton");
}

}  // namespace ZeluCore
