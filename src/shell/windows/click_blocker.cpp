/*
 * Blocks touches by having its object active, while the canvas group's alpha only decides whether
 * the cover can be seen. The spinner turns on its own, driven by the frame updates.
 */
#include "shell/windows/click_blocker.h"

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "shell/utils/routines.h"

namespace ZeluCore {

void ClickBlocker::Describe(engine::Type<ClickBlocker>& type) {
    type.Field("_canvasGroup", &Self::_canvasGroup);
}

void ClickBlocker::Show(float visibleAfterDuration) {
    // A timer left from an earlier call would reveal the cover too soon: with Show(2) repeated
    // after one second, it would appear at second 2 instead of 3.
    StopRoutine(_routine);
    object().SetActive(true);
    if (!_canvasGroup) return;
    if (visibleAfterDuration > 0) {
        _canvasGroup->SetAlpha(0);
        _routine = Utils::SetTimer(*this, visibleAfterDuration, [this] {
            if (_canvasGroup) _canvasGroup->SetAlpha(1);
        });
    } else {
        _canvasGroup->SetAlpha(1);
    }
}

void ClickBlocker::Hide() {
    object().SetActive(false);
    // A delayed Show may have left the alpha at 0, so the visible state is restored for the next
    // activation.
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
}

void ClickBlockerLoadingCircle::Describe(engine::Type<ClickBlockerLoadingCircle>&) {}

void ClickBlockerLoadingCircle::OnEnabled() {
    // Every showing starts from the same angle, not from where the last one stopped.
    transform().SetLocalEulerAngles(engine::Vec3(0));
}

void ClickBlockerLoadingCircle::OnUpdate() {
    auto angles = transform().localEulerAngles();
    // Scaled by the frame time, so the pace does not depend on the frame rate: a frame of 0.02
    // seconds turns it by -2 degrees.
    angles.z += kDegreesPerSecond * engine::World::Current().deltaTime();
    transform().SetLocalEulerAngles(angles);
}

}  // namespace ZeluCore
