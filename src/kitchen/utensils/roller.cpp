/*
 * Moves the rolling pin vertically with the finger and turns its pictures. Pointer events only
 * store state; OnUpdate first turns the pin by the speed of the last sample, then moves it and,
 * every 0.1 seconds, takes a new sample. Releasing the pin or leaving the allowed band zeroes the
 * speeds.
 */
#include "kitchen/utensils/roller.h"

#include <cmath>

#include "engine/scene/world.h"
#include "kitchen/sound.h"

namespace kitchen {

namespace {
constexpr float kSampleSeconds = 0.1F;
// Half of the 0.65 band, measured each way from the middle: a screen 1000 high allows -325 to 325.
constexpr float kTravel = 0.5F * 0.65F;
// Frames of turning per unit of speed and second.
constexpr float kTurnRate = 1.5F;
}  // namespace

void Roller::Describe(engine::Type<Roller>& type) {
    type.Field("screen", &Self::screen).Field("frames", &Self::frames).Field("interactable", &Self::interactable);
}

void Roller::SetInteractable(bool value) {
    interactable = value;
    if (!value) pressed_ = false;
}

void Roller::OnStart() {
    // Makes the first sample measure from where the pin stands instead of from the origin.
    lastLocalPosition_ = transform().localPosition();
}

void Roller::OnPointerDown(engine::ui::PointerEvent& event) {
    if (!interactable) return;
    pressed_ = true;
    finger_ = event.position;
}

void Roller::OnDrag(engine::ui::PointerEvent& event) {
    finger_ = event.position;
}

void Roller::OnPointerUp(engine::ui::PointerEvent&) {
    pressed_ = false;
    drugSpeed_ = 0;
    timeCount_ = 0;
    // Turning in OnUpdate doesn't depend on the press, so without this the pin would go on rolling
    // after release.
    SetRollSpeed(0);
}

void Roller::OnUpdate() {
    const float dt = engine::World::Current().deltaTime();
    if (rollSpeed_ != 0 && !frames.empty()) {
        turn_ += rollSpeed_ * kTurnRate * dt * (drugSpeed_ > 0 ? 1.0F : -1.0F);
        const int count = static_cast<int>(frames.size());
        // Wraps in both directions: with 8 frames, a turn_ of -0.3 floors to -1 and shows frame 7.
        // A plain remainder would give a negative index.
        const int frame = ((static_cast<int>(std::floor(turn_)) % count) + count) % count;
        if (auto* picture = object().GetInChildren<engine::ui::Image>()) picture->SetSprite(frames[frame]);
    }
    if (!interactable || !pressed_) return;

    const engine::Vec2 local = transform().PointInParent(finger_);
    // Without a screen the limit is 0, and any finger off the middle line counts as outside.
    const float limit = screen ? screen->size().y * kTravel : 0;
    if (local.y < -limit || local.y > limit) {
        timeCount_ = 0;
        drugSpeed_ = 0;
        SetRollSpeed(0);
        return;
    }
    timeCount_ += dt;
    const engine::Vec3 here = transform().localPosition();
    transform().SetLocalPosition(engine::Vec3(here.x, local.y, 0));
    if (timeCount_ < kSampleSeconds) return;

    timeCount_ -= kSampleSeconds;
    const engine::Vec3 now = transform().localPosition();
    drugSpeed_ = (now.y - lastLocalPosition_.y) * dt * 0.5F;
    SetRollSpeed(std::abs(drugSpeed_));
    lastLocalPosition_ = now;
    if (!sound::IsPlaying(sound::kRunning) && drugSpeed_ != 0) {
        sound::Play("Flatten Dough Loop", 1, 1, sound::kRunning);
    }
}

void Roller::SetRollSpeed(float speed) {
    rollSpeed_ = speed;
}

}  // namespace kitchen
