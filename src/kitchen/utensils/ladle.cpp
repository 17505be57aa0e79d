/*
 * Carries sauce from the pot to the dough with the pressed finger. OnUpdate moves the ladle, and
 * the overlaps this causes drive a two-state cycle: a pot fills it only when empty, a dough
 * empties it only when full, so dips and pours alternate. Each starts the ladle's clip and, half a
 * clip later, advances the Pot or Dough found on the touched object or its parents.
 * isDoingAnimation_ keeps the press and release tilts out of the way while the clip plays.
 */
#include "kitchen/utensils/ladle.h"

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "kitchen/sound.h"
#include "kitchen/utensils/dough.h"
#include "kitchen/utensils/pot.h"
#include "kitchen/utensils/scene_chef.h"
#include "shell/utils/routines.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

void Ladle::Describe(engine::Type<Ladle>& type) {
    type.Field("souce", &Self::souce)
        .Field("isEnabled", &Self::isEnabled)
        .Method("SetSuaceFrame", &Self::SetSuaceFrame);
}

// Gives 0 without a clip, so the timers built on it still fire and the sauce still advances.
float Ladle::ClipLength() const {
    auto* clip = object().Get<engine::Animation>();
    auto* state = clip ? clip->State("ladle") : nullptr;
    return state ? state->length() : 0;
}

void Ladle::Tilt(bool on, bool bySpeed) {
    auto tilt = Tween(object()).RotateZ(on ? 6.25F : 0).With(Ease::Linear);
    if (bySpeed) {
        // A full tilt from 0 takes 6.25 / 125 = 0.05 s, the same as the timed branch. From any
        // other angle the time follows the distance, which suits the unknown pose after a clip.
        tilt.AtSpeed(125);
    } else {
        tilt.Over(0.05F);
    }
}

void Ladle::OnPointerDown(engine::ui::PointerEvent& event) {
    isTouched_ = true;
    finger_ = event.position;
    sound::Play("Pick From Bubble");
    if (!isDoingAnimation_) Tilt(true);
}

void Ladle::OnDrag(engine::ui::PointerEvent& event) {
    finger_ = event.position;
}

void Ladle::OnPointerUp(engine::ui::PointerEvent&) {
    isTouched_ = false;
    if (!isDoingAnimation_) Tilt(false);
}

void Ladle::OnUpdate() {
    if (!isTouched_ || !isEnabled) return;
    const Vec2 finger = transform().PointInParent(finger_);
    const Vec3 here = transform().localPosition();
    const float t = engine::Clamp01(engine::World::Current().deltaTime() * 20);
    // The clamp stops a slow frame from overshooting the finger: beyond 0.05 s the ladle lands
    // right on it.
    const Vec2 moveTo = Vec2(here) + (finger - Vec2(here)) * t;
    transform().SetLocalPosition(Vec3(moveTo, 0));
}

void Ladle::OnOverlapBegin(engine::physics::Collider2D& other) {
    const float half = ClipLength() / 2;
    if (other.object().CompareTag("Pot") && !isFillSouce_) {
        isFillSouce_ = true;
        if (souce) souce->object().SetActive(true);
        sound::Play("Pick Up Pan", 0.5F);
        AnimateSouce(true);
        // Holds a checked reference, since the pot may be destroyed before the timer fires.
        ZeluCore::Utils::SetTimer(*this, half, [pot = engine::Ref<engine::Object>(&other.object())] {
            if (!pot) return;
            if (auto* dipped = pot->GetInParent<Pot>()) dipped->AnimateNextPart();
        });
        return;
    }
    if (other.object().CompareTag("Dough") && isFillSouce_) {
        isFillSouce_ = false;
        sound::Play("Pour Sauce on Dough");
        AnimateSouce(false);
        ZeluCore::Utils::SetTimer(*this, half, [dough = engine::Ref<engine::Object>(&other.object())] {
            if (!dough) return;
            if (auto* poured = dough->GetInParent<Dough>()) poured->AnimateNextPart();
        });
    }
}

void Ladle::AnimateSouce(bool fromStart) {
    isDoingAnimation_ = true;
    auto* clip = object().Get<engine::Animation>();
    if (auto* state = clip ? clip->State("ladle") : nullptr) {
        state->SetNormalizedTime(fromStart ? 0 : 1);
        clip->Play("ladle");
    }
    // The extra 0.02 s lets the clip reach its end before Stop. A press during the clip skipped
    // its tilt, so a ladle still held is tilted here.
    ZeluCore::Utils::SetTimer(*this, ClipLength() + 0.02F, [this] {
        if (auto* playing = object().Get<engine::Animation>()) playing->Stop();
        isDoingAnimation_ = false;
        if (isTouched_) Tilt(true, true);
    });
}

void Ladle::SetSuaceFrame(int index) {
    if (souce) souce->SetSprite(LoadSprite(ThemePath("Prep 04/ladle-suace-" + TwoDigits(index))));
}

}  // namespace kitchen
