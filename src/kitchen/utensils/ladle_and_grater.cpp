/*
 * Moves the two tools that put sauce and cheese on the dough. For the ladle, pointer events record
 * the finger, OnUpdate eases towards it, and overlaps with "Pot" and "Dough" flip a full/empty
 * flag that starts the ladle's clip and, half a clip later, the next part of the pot or dough. For
 * the grater, OnUpdate follows the finger and samples a speed every 0.1 seconds. That speed drives
 * the cheese clip and the sound, and decides whether OnDrag counts towards another layer of
 * cheese.
 */
#include "kitchen/utensils/ladle_and_grater.h"

#include <glm/geometric.hpp>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "kitchen/game/character_kind.h"
#include "kitchen/sound.h"
#include "kitchen/utensils/pot.h"
#include "kitchen/utensils/scene_chef.h"
#include "shell/utils/routines.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

namespace {

// Local positions are relative to the parent, so a screen point has to go through the parent's
// inverse matrix first. Without a parent the point is used as it is.
Vec2 InParentOf(const engine::Transform& transform, Vec2 screen) {
    auto* parent = transform.parent();
    return parent ? parent->WorldMatrix().Inverse().Point(screen) : screen;
}

}  // namespace

void Ladle::Describe(engine::Type<Ladle>& type) {
    type.Field("souce", &Self::souce)
        .Field("isEnabled", &Self::isEnabled)
        .Method("SetSuaceFrame", &Self::SetSuaceFrame);
}

// Gives 0 when the clip or its "ladle" state is missing; the timers built on it then run with no
// clip time, so the pot and dough still advance.
float Ladle::ClipLength() const {
    auto* clip = object().Get<engine::Animation>();
    auto* state = clip ? clip->State("ladle") : nullptr;
    return state ? state->length() : 0;
}

// The two modes agree on a full tilt, 6.25 / 125 = 0.05. By speed, a tilt from an angle part of
// the way there takes less.
void Ladle::Tilt(bool on, bool bySpeed) {
    auto tilt = Tween(object()).RotateZ(on ? 6.25F : 0).With(Ease::Linear);
    if (bySpeed) {
        tilt.AtSpeed(125);
    } else {
        tilt.Over(0.05F);
    }
}

void Ladle::OnPointerDown(engine::ui::PointerEvent& event) {
    isTouched_ = true;
    finger_ = event.position;
    sound::Play("Pick From Bubble");
    // The tilt is left alone while the clip runs; the timer in AnimateSouce tilts the ladle
    // afterwards if it is still held.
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
    const Vec2 finger = InParentOf(transform(), finger_);
    const Vec3 here = transform().localPosition();
    // At 60 frames a second this covers a third of the remaining distance each frame. The clamp
    // makes a frame of 0.05 seconds or longer land on the finger instead of beyond it.
    const float t = engine::Clamp01(engine::World::Current().deltaTime() * 20);
    const Vec2 moveTo = Vec2(here) + (finger - Vec2(here)) * t;
    transform().SetLocalPosition(Vec3(moveTo, 0));
}

void Ladle::OnOverlapBegin(engine::physics::Collider2D& other) {
    const float half = ClipLength() / 2;
    // The flag makes dips and pours alternate: a full ladle ignores the pot and an empty one
    // ignores the dough. It flips at once, before the clip ends, so touching the same collider
    // again doesn't count twice.
    if (other.object().CompareTag("Pot") && !isFillSouce_) {
        isFillSouce_ = true;
        if (souce) souce->object().SetActive(true);
        sound::Play("Pick Up Pan", 0.5F);
        AnimateSouce(true);
        // The pot moves on when the ladle is halfway through its clip. The object is held by Ref
        // and tested again because it may be gone by then.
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

// A dip starts the clip at 0 and a pour starts it at its end, normalized time 1. Pointer handlers
// leave the tilt alone until the timer clears isDoingAnimation_.
void Ladle::AnimateSouce(bool fromStart) {
    isDoingAnimation_ = true;
    auto* clip = object().Get<engine::Animation>();
    if (auto* state = clip ? clip->State("ladle") : nullptr) {
        state->SetNormalizedTime(fromStart ? 0 : 1);
        clip->Play("ladle");
    }
    // The timer is set even when there is no clip, so isDoingAnimation_ is cleared in that case
    // too, after 0.02 seconds.
    ZeluCore::Utils::SetTimer(*this, ClipLength() + 0.02F, [this] {
        if (auto* playing = object().Get<engine::Animation>()) playing->Stop();
        isDoingAnimation_ = false;
        if (isTouched_) Tilt(true, true);
    });
}

void Ladle::SetSuaceFrame(int index) {
    if (souce) souce->SetSprite(LoadSprite(ThemePath("Prep 04/ladle-suace-" + TwoDigits(index))));
}

void Grater::Describe(engine::Type<Grater>& type) {
    type.Field("cheeseTransform", &Self::cheeseTransform)
        .Field("graterTransform", &Self::graterTransform)
        .Field("cheeseParticles", &Self::cheeseParticles)
        .Field("interactable", &Self::interactable);
}

void Grater::OnStart() {
    particleSprite_ = LoadSprite(ThemePath("Prep 04/cheese-part"));
    SetCheeseSpeed(0);
}

void Grater::SetDough(Dough* dough) {
    dough_ = engine::Ref<Dough>(dough);
}

// Dropping the press means that switching the grater on again moves nothing until a new touch. The
// sound slot stopped here is the one the roller plays in as well.
void Grater::SetInteractable(bool on) {
    interactable = on;
    if (!on) {
        pressed_ = false;
        if (sound::IsPlaying(sound::kRunning)) sound::Stop(sound::kRunning);
    }
}

// Needs a RectTransform, as the cast is unchecked. yOffset_ is the height from the rectangle's
// lower edge to its pivot: 200 high with pivot 0.5 gives 100, so the default grater sits at y
// 119.5. ThrowCrumbs reads yOffset_ too, so call this before grating starts.
void Grater::AdjustTransformsToCurrentTheme() {
    const auto& rect = static_cast<const engine::RectTransform&>(transform());
    yOffset_ = rect.size().y * rect.pivot.y;
    struct Place {
        Vec3 grater;
        float graterZ;
        Vec3 cheese;
        float cheeseZ;
        Vec3 cheeseScale;
    };
    Place place{{-13.5F, yOffset_ + 19.5F, 0}, -27, {148, yOffset_ + 46, 0}, -27, {1, 1, 1}};
    switch (static_cast<CharacterKind>(SceneChef())) {
        case CharacterKind::Sweet:
            place = {{11, yOffset_ + 31, 0}, -29.5F, {138.5F, yOffset_ + 63, 0}, -34.2F, {0.94F, 0.94F, 0}};
            break;
        case CharacterKind::Crazy:
            place = {{-2.5F, yOffset_ + 25, 0}, -29.5F, {124, yOffset_ + 59, 0}, -33, {1.035F, 1.035F, 0}};
            break;
        default:
            break;
    }
    if (graterTransform) {
        graterTransform->transform().SetLocalPosition(place.grater);
        graterTransform->transform().SetLocalEulerAngles({0, 0, place.graterZ});
    }
    if (cheeseTransform) {
        cheeseTransform->transform().SetLocalPosition(place.cheese);
        cheeseTransform->transform().SetLocalEulerAngles({0, 0, place.cheeseZ});
        cheeseTransform->transform().SetLocalScale(place.cheeseScale);
    }
}

void Grater::OnPointerDown(engine::ui::PointerEvent& event) {
    if (!interactable) return;
    pressed_ = true;
    finger_ = event.position;
}

void Grater::OnOverlapStay(engine::physics::Collider2D& other) {
    if (other.object().CompareTag("Dough")) isInsideCol_ = true;
}

void Grater::OnOverlapEnd(engine::physics::Collider2D& other) {
    if (other.object().CompareTag("Dough")) isInsideCol_ = false;
}

void Grater::OnUpdate() {
    if (!interactable || !pressed_) return;
    const float dt = engine::World::Current().deltaTime();
    timeCount_ += dt;
    transform().SetLocalPosition(Vec3(InParentOf(transform(), finger_), 0));
    if (timeCount_ >= 0.1F) {
        // Subtracting keeps the remainder, so a sample taken at 0.11 seconds leaves 0.01 towards
        // the next.
        timeCount_ -= 0.1F;
        const Vec3 now = transform().localPosition();
        // Distance since the last sample, scaled by this frame's time: 60 units in a frame of 1/60
        // second give 0.5. Off the dough it is 0, which stops the clip, the sound and the cheese
        // together.
        drugSpeed_ = isInsideCol_ ? glm::distance(now, lastLocalPosition_) * dt * 0.5F : 0;
        lastLocalPosition_ = now;
        SetCheeseSpeed(drugSpeed_);
    }
    if (canPlaySound_ && drugSpeed_ != 0) {
        canPlaySound_ = false;
        sound::Play("Cheese Grate Single", 1, 1, sound::kRunning);
        ZeluCore::Utils::SetTimer(*this, sound::Length("Cheese Grate Single") + 0.333F,
                                  [this] { canPlaySound_ = true; });
    }
}

void Grater::OnDrag(engine::ui::PointerEvent& event) {
    finger_ = event.position;
    if (!interactable || drugSpeed_ <= 0) return;
    // Only drags made at a positive speed count, and the count survives a release, so a layer can
    // be finished over several strokes. Crumbs fall 25 counted drags after each layer, provided
    // kDragsPerLayer is above 25.
    ++onDragCallsCount_;
    if (onDragCallsCount_ % kDragsPerLayer == 0) {
        if (dough_) dough_->AddCheese();
    } else if (onDragCallsCount_ % kDragsPerLayer == 25) {
        ThrowCrumbs();
    }
}

void Grater::ThrowCrumbs() {
    if (!cheeseParticles) return;
    engine::Object& crumbs = engine::Instantiate(*cheeseParticles, &object());
    crumbs.SetSiblingIndex(0);
    if (particleSprite_) {
        for (auto* crumb : crumbs.GetAllInChildren<engine::ui::Image>()) crumb->SetSprite(particleSprite_);
    }
    crumbs.transform().SetLocalPosition(Vec3(0, yOffset_ + 165, 0));
    if (dough_) crumbs.transform().SetLocalScale(dough_->transform().localScale());
    // The tween changes nothing; it serves as a 1.5 second timer that destroys the copy.
    Tween(crumbs).Value(0.0F, 1.0F, [](float) {}).Over(1.5F).Then([made = engine::Ref<engine::Object>(&crumbs)] {
        if (made) engine::Destroy(*made);
    });
}

void Grater::OnPointerUp(engine::ui::PointerEvent&) {
    pressed_ = false;
    timeCount_ = 0;
    // Clearing the speed keeps OnDrag from adding cheese on the next press until a new sample has
    // been taken.
    drugSpeed_ = 0;
    SetCheeseSpeed(0);
}

void Grater::SetCheeseSpeed(float speed) {
    if (!cheeseTransform) return;
    auto* clip = cheeseTransform->GetInChildren<engine::Animation>(true);
    if (!clip) clip = object().GetInChildren<engine::Animation>(true);
    if (auto* state = clip ? clip->State("cheese") : nullptr) {
        state->speed = speed;
        // Speed 0 freezes the clip in its pose without stopping it. Play is called only when the
        // clip isn't running, so repeated samples don't disturb one in progress.
        if (speed > 0 && !clip->IsPlaying("cheese")) clip->Play("cheese");
    }
}

}  // namespace kitchen
