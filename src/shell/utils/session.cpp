/*
 * Joins the preferences, the two sound players and the window manager behind a few calls for the
 * end of a play or a wait. A player or manager without an instance is skipped.
 */
#include "shell/utils/session.h"

#include "engine/storage/preferences.h"
#include "shell/sound/background_music.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/prefs.h"
#include "shell/windows/window_manager.h"

namespace ZeluCore::Utils {

void OnGamePlaySessionEnded() {
    IncrementPrefsInt(kFinishGameKey);
}

bool ShouldRateUsButtonBeVisible() {
    // Only a stored 1 hides the button; a key never written reads as 0 and shows it.
    return Prefs().GetInt(kHideRateUsForeverKey) != 1;
}

void SetGameSoundMute(bool mute, const std::optional<std::vector<int>>& excludeChannels) {
    if (BackgroundMusic::instance) BackgroundMusic::instance->SetMute(mute);
    // The exclusions apply here only; the music is muted regardless.
    if (SoundManager::instance) SoundManager::instance->SetMute(mute, excludeChannels);
}

void ShowAvalibleLoading() {
    if (!WindowManager::instance) return;
    WindowManager::instance->IsBackButtonEnable = false;
    WindowManager::instance->ShowClickBlocker();
}

void HideAvalibleLoading() {
    if (!WindowManager::instance) return;
    WindowManager::instance->IsBackButtonEnable = true;
    WindowManager::instance->HideClickBlocker();
}

}  // namespace ZeluCore::Utils
