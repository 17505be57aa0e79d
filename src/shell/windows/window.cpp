#include "shell/windows/window.h"

#include "shell/windows/window_layer_services.h"
#include "shell/windows/window_manager.h"

namespace ZeluCore {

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
    if (closeWindowSoundName.empty()) closeWindowSoundName = WindowLayer::DefaultCloseWindowSound();
    if (closeWindowSoundName != kNoSound) PlaySound(closeWindowSoundName);
}

void Window::CloseWindowEnd() {
    engine::Destroy(object());
}

void Window::PlaySound(const std::string& soundName) {
    PlayWindowLayerSound(soundName);
}

void Window::OnDestroyed() {
    if (WindowLayer::IsApplicationQuitting()) return;
    OnWindowDestroyEvent(*this);
    if (WindowManager::instance) WindowManager::instance->OnWindowDestroyed(*this);
}

void PlayWindowLayerSound(const std::string& soundName) {
    WindowLayer::PlaySound(soundName);
}

}  // namespace ZeluCore
