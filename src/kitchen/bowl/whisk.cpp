/*
 * Turns finger drags into whisk movement and counts them: the count times the mixing sound and
 * raises the stage event that PreparationPhaseOneController answers with the next picture.
 */
#include "kitchen/bowl/whisk.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "kitchen/sound.h"

namespace kitchen {

void Whisk::Describe(engine::Type<Whisk>& type) {
    type.Method("SetInteractable", &Self::SetInteractable)
        .Method("Destroy", &Self::Destroy)
        .Method("DisableMixSound", &Self::DisableMixSound);
}

float Whisk::GetLocalX(engine::Vec2 screen) const {
    float x = 0;
    if (auto* parent = dynamic_cast<engine::RectTransform*>(transform().parent())) {
        if (const auto local = engine::ui::ScreenToLocal(*parent, screen)) x = local->x;
    }
    // The whisk moves half as far as the finger, so it never goes beyond half of kReach to either
    // side. A failed conversion leaves it in the middle.
    return std::clamp(x, -kReach, kReach) * 0.5F;
}

void Whisk::OnDrag(engine::ui::PointerEvent& event) {
    if (!IsInteractable()) return;
    const float x = GetLocalX(event.position);
    transform().SetLocalPosition(engine::Vec3(x, transform().localPosition().y, 0));
    transform().SetLocalEulerAngles({0, 0, GetWhiperZRotation(x)});
    ++OnDragCallsCount;
    // A remainder of 1 makes the first drag sound at once, not after a full round.
    if (mixSoundEnabled && OnDragCallsCount % kDragsPerMixSound == 1) {
        sound::Play("Mix To Dough Opt 1", 0.5F, 1, sound::kRunning);
    }
    if (OnDragCallsCount % kDragsPerStage == 0) OnChangeMixtureStage();
}

void Whisk::Destroy() {
    engine::Destroy(object());
}

void Whisk::DisableMixSound() {
    // Cleared before the stop, so later drags cannot start the sound again.
    mixSoundEnabled = false;
    sound::Stop(sound::kRunning);
}

}  // namespace kitchen
