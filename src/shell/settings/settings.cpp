/*
 * Names the described fields of the settings types and implements the manager that reads them.
 * Settings come straight from the root component of a template, or from a default-constructed
 * object when there is none, so the getters have no null case. The manager claims the singleton on
 * creation; at start, the instance holding it passes the extra settings to the window, music and
 * sound services.
 */
#include "engine/core/log.h"
#include "shell/settings/game_extra_settings.h"
#include "shell/settings/game_settings.h"
#include "shell/settings/settings_manager.h"
#include "shell/singleton.h"
#include "shell/sound/background_music.h"
#include "shell/sound/sound_manager.h"
#include "shell/windows/window_manager.h"

namespace ZeluCore {

void GameSettings::Describe(engine::Type<GameSettings>& type) {
    type.Field("iconsPathRelativeToAssetsFolder", &Self::iconsPathRelativeToAssetsFolder)
        .Field("androidStore", &Self::androidStore)
        .Field("gameId", &Self::gameId)
        .Field("schemeUrl", &Self::schemeUrl)
        .Field("productName", &Self::productName)
        .Field("companyName", &Self::companyName)
        .Field("version", &Self::version)
        .Field("bundleVersionCode", &Self::bundleVersionCode)
        .Field("androidIdentifier", &Self::androidIdentifier)
        .Field("iosIdentifier", &Self::iosIdentifier)
        .Field("huaweiStoreId", &Self::huaweiStoreId);
}

void BackSceneLoadConfig::Describe(engine::Type<BackSceneLoadConfig>& type) {
    // This plain struct does not derive from engine::Extends and declares no `Self`, so its
    // members are named in full.
    type.Field("backScene", &BackSceneLoadConfig::backScene)
        .Field("withAnimation", &BackSceneLoadConfig::withAnimation);
}

void GameExtraSettings::Describe(engine::Type<GameExtraSettings>& type) {
    type.Field("defaultCloseWindowSound", &Self::defaultCloseWindowSound)
        .Field("nameBackScene", &Self::nameBackScene)
        .Field("backgroundMusics", &Self::backgroundMusics)
        .Field("audioEvents", &Self::audioEvents)
        .Field("dontDestroyOnLoad", &Self::dontDestroyOnLoad)
        .Field("audiolClipPaths", &Self::audiolClipPaths)
        .Field("multiTouchEnabled", &Self::multiTouchEnabled);
}

void SettingsManager::Describe(engine::Type<SettingsManager>& type) {
    type.Field("_settings", &Self::_settings).Field("_extraSettings", &Self::_extraSettings);
}

namespace {

template <class T>
const T& SettingsOf(const std::shared_ptr<const engine::Template>& asset) {
    // One default object per settings type, built on first use and shared by later calls. For
    // GameSettings it gives gameId 0 and the GooglePlay store.
    static const T defaults;
    const T* found = asset ? asset->root().Get<T>() : nullptr;
    // The result refers into the template's own component and is not a copy, so it must not be
    // used after the template is gone.
    return found ? *found : defaults;
}

}  // namespace

const GameSettings& SettingsManager::MainSettings() const {
    return SettingsOf<GameSettings>(_settings);
}

const GameExtraSettings& SettingsManager::ExtraSettings() const {
    return SettingsOf<GameExtraSettings>(_extraSettings);
}

void SettingsManager::OnCreated() {
    if (instance && instance != this) {
        engine::log::Warning("SettingsManager: an earlier settings component already exists; this one goes (" +
                             object().Path() + ")");
    }
    ClaimSingleton(instance, *this);
}

void SettingsManager::OnStart() {
    // A component that does not hold the singleton must not feed the services a second time.
    if (instance == this) InitExtraSettings();
}

void SettingsManager::OnDestroyed() {
    ReleaseSingleton(instance, *this);
}

void SettingsManager::InitExtraSettings() {
    const GameExtraSettings& extra = ExtraSettings();
    // A service without an instance at this moment is skipped and not retried here, so each must
    // exist before this component starts in order to receive its settings.
    if (WindowManager::instance) WindowManager::instance->AddNameBackScene(extra.nameBackScene);
    if (BackgroundMusic::instance) BackgroundMusic::instance->AddAudio(extra.backgroundMusics);
    if (SoundManager::instance) SoundManager::instance->AddAudioEvents(extra.audioEvents);
}

}  // namespace ZeluCore
