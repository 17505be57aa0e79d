/*
 * Pops the toast open each time its object is enabled and, on a timer or an earlier call, shrinks
 * it and disables the object for the next use.
 */
#include "shell/windows/zelu_notification.h"

#include "engine/animation/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shell/utils/routines.h"

namespace ZeluCore {

void ZeluNotification::Describe(engine::Type<ZeluNotification>& type) {
    type.Field("window", &Self::window).Field("massage", &Self::massage).Method("CloseWindow", &Self::CloseWindow);
}

void ZeluNotification::OnCreated() {
    // Has to be read before OnEnabled sets the scale to zero for the animation.
    if (window) startScale = window->transform().localScale();
}

void ZeluNotification::OnEnabled() {
    // A closing routine still running would otherwise disable the toast that has just been shown
    // again.
    StopRoutine(_closeRoutine);
    if (window) {
        window->transform().SetLocalScale(engine::Vec3(0, 0, 1));
        engine::Tween(*window).Scale(startScale).Over(kTweenSeconds).With(engine::Ease::OutBack);
    }
    StopRoutine(_autoCloseRoutine);
    _autoCloseRoutine = Utils::SetTimer(*this, kAutoCloseSeconds, [this] { CloseWindow(); });
}

void ZeluNotification::CloseWindow() {
    StopRoutine(_autoCloseRoutine);
    // A second call during the closing animation changes nothing.
    if (_closeRoutine.IsRunning()) return;
    _closeRoutine = StartRoutine(CloseRoutine());
}

engine::Routine ZeluNotification::CloseRoutine() {
    if (window) {
        const auto tween =
            engine::Tween(*window).Scale(engine::Vec3(0, 0, 1)).Over(kTweenSeconds).With(engine::Ease::InBack);
        while (tween.IsRunning()) co_await engine::NextFrame();
    }
    object().SetActive(false);
}

}  // namespace ZeluCore
