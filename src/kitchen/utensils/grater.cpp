/*
 * Moves the grater with the pressed finger and turns rubbing over the dough into layers of cheese.
 * The pointer handlers record the finger, and OnUpdate moves the object there and samples its
 * travel about every 0.1 s into drugSpeed_, which is zero unless the overlap callbacks have
 * flagged the dough. OnDrag counts drag events only while that speed is above zero, and the count
 * decides when to throw crumbs or call the dough. SetDough has to come first for layers to land,
 * and AdjustTransformsToCurrentTheme sets the yOffset_ that ThrowCrumbs uses.
 */
#include "kitchen/utensils/grater.h"

#include <glm/geometric.hpp>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "kitchen/game/character_kind.h"
#include "kitchen/sound.h"
#include "kitchen/utensils/scene_chef.h"
#include "shell/utils/routines.h"

namespace kitchen {

using engine::Tween;
using engine::Vec2;
using engine::Vec3;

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

// Switching off also drops the press, so after switching on again the grater stays put until a new
// pointer-down.
void Grater::SetInteractable(bool on) {
    interactable = on;
    if (!on) {
        pressed_ = false;
        if (sound::IsPlaying(sound::kRunning)) sound::Stop(sound::kRunning);
    }
}

void Grater::AdjustTransformsToCurrentTheme() {
    const auto& rect = static_cast<const engine::RectTransform&>(transform());
    // Distance from the bottom edge to the pivot: a height of 400 with pivot 0.5 gives 200, so the
    // default grater picture sits at y 219.5. The cast above requires this object to have a
    // RectTransform.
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

// The tag check matters here too: leaving some other collider must not clear the flag while the
// grater is still on the dough.
void Grater::OnOverlapEnd(engine::physics::Collider2D& other) {
    if (other.object().CompareTag("Dough")) isInsideCol_ = false;
}

void Grater::OnUpdate() {
    if (!interactable || !pressed_) return;
    const float dt = engine::World::Current().deltaTime();
    timeCount_ += dt;
    transform().SetLocalPosition(Vec3(transform().PointInParent(finger_), 0));
    if (timeCount_ >= 0.1F) {
        // Subtracting keeps the remainder: 0.09 s plus a 0.03 s frame samples once and carries
        // 0.02 s over.
        timeCount_ -= 0.1F;
        const Vec3 now = transform().localPosition();
        // Travel since the last sample, scaled by this frame's time: 40 units at dt 0.02 give 0.4.
        // Holding still gives 0, which stops both the clip and the drag count.
        drugSpeed_ = isInsideCol_ ? glm::distance(now, lastLocalPosition_) * dt * 0.5F : 0;
        // Updated off the dough as well, so arriving from afar counts just the last interval's
        // travel.
        lastLocalPosition_ = now;
        SetCheeseSpeed(drugSpeed_);
    }
    // The flag stays down for the clip's length plus 0.333 s, so one grate sound ends before the
    // next starts.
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
    ++onDragCallsCount_;
    // Crumbs fall on counted drags 25, 55, 85 and layers land on 30, 60, 90. The count carries
    // over between presses, so lifting the finger loses no progress.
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
    // The tween's value is ignored; it serves as a 1.5 s timer that removes the crumbs, unless
    // they are already gone.
    Tween(crumbs).Value(0.0F, 1.0F, [](float) {}).Over(1.5F).Then([made = engine::Ref<engine::Object>(&crumbs)] {
        if (made) engine::Destroy(*made);
    });
}

void Grater::OnPointerUp(engine::ui::PointerEvent&) {
    pressed_ = false;
    timeCount_ = 0;
    drugSpeed_ = 0;
    SetCheeseSpeed(0);
}

void Grater::SetCheeseSpeed(float speed) {
    if (!cheeseTransform) return;
    auto* clip = cheeseTransform->GetInChildren<engine::Animation>(true);
    if (!clip) clip = object().GetInChildren<engine::Animation>(true);
    if (auto* state = clip ? clip->State("cheese") : nullptr) {
        state->speed = speed;
        // Speed 0 holds the clip at its current pose, and Play is skipped while it is playing, so
        // wear on the block resumes instead of restarting.
        if (speed > 0 && !clip->IsPlaying("cheese")) clip->Play("cheese");
    }
}

}  // namespace kitchen
