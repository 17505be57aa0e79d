/*
 * Carries a window through its opening, closing and destruction: each step raises a static event
 * that outside code can listen to, and opening and closing add a sound.
 */
#include "shell/windows/window.h"

#include "shell/lifecycle/app_lifecycle_listener.h"
#include "shell/settings/settings_manager.h"
#include "shell/sound/sound.h"
#include "shell/windows/window_manager.h"

namespace ZeluCore {

// CloseWindow is virtual, so a call through this registered pointer reaches the override of the
// window's own kind.
void Window::Describe(engine::Type<Window>& type) {
    type.Field("openWindowSoundName", &Self::openWindowSoundName)
        .Field("closeWindowSoundName", &Self::closeWindowSoundName)
        .Method("CloseWindow", &Self::CloseWindow);
}

void Window::OnWindowOpen() {
    if (!openWindowSoundName.empty()) PlaySound(openWindowSoundName);
    OnWindowOpenEvent(*this);
}

void Window::CloseWindow() {
    OnWindowCloseEvent(*this);
    // Only an empty name takes the default; the silent name is not empty, so it passes through and
    // is caught below.
    if (closeWindowSoundName.empty() && SettingsManager::instance) {
        closeWindowSoundName = SettingsManager::instance->ExtraSettings().defaultCloseWindowSound;
    }
    if (closeWindowSoundName != kNoSound) PlaySound(closeWindowSoundName);
}

void Window::CloseWindowEnd() {
    engine::Destroy(object());
}

void Window::PlaySound(const std::string& soundName) {
    PlayWindowLayerSound(soundName);
}

void Window::OnDestroyed() {
    // While the application quits, neither listeners nor the manager are told.
    if (AppLifecycleListener::IsApplicationQuitting) return;
    OnWindowDestroyEvent(*this);
    if (WindowManager::instance) WindowManager::instance->OnWindowDestroyed(*this);
}

void PlayWindowLayerSound(const std::string& soundName) {
    sound::Play(soundName);
}

}  // namespace ZeluCore
