/*
 * Runs the stove, the stirring spoon and the two views of the sauce pot. Dragging the spoon moves
 * it round the pot's centre and, by counting drags, raises OnChangeMixtureStage for whoever
 * advances the mixture. The side view steps through its clip when the ladle dips, while both views
 * change their sauce picture through ShowPotSauce.
 */
#include "kitchen/utensils/pot.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "kitchen/sound.h"
#include "kitchen/utensils/scene_chef.h"
#include "shell/utils/routines.h"

namespace kitchen {

using engine::Vec2;

// Shared by all spoons and raised without arguments, so a listener can't tell which spoon was
// dragged.
engine::Event<> WoodSpoon::OnChangeMixtureStage;

void CookingBase::Describe(engine::Type<CookingBase>& type) {
    type.Field("cookingLightOn", &Self::cookingLightOn)
        .Field("cookingLightOff", &Self::cookingLightOff)
        .Field("cookingSwitchOn", &Self::cookingSwitchOn)
        .Field("cookingSwitchOff", &Self::cookingSwitchOff)
        .Field("lightImage", &Self::lightImage)
        .Field("switchImage", &Self::switchImage);
}

void CookingBase::TurnOnCooking() {
    if (switchImage) switchImage->SetSprite(cookingSwitchOn);
    if (lightImage) lightImage->SetSprite(cookingLightOn);
}

void CookingBase::TurnOffCooking() {
    if (switchImage) switchImage->SetSprite(cookingSwitchOff);
    if (lightImage) lightImage->SetSprite(cookingLightOff);
}

void WoodSpoon::Describe(engine::Type<WoodSpoon>& type) {
    type.Field("wood_spoon", &Self::wood_spoon)
        .Field("wood_spoon_cut", &Self::wood_spoon_cut)
        .Field("interactable", &Self::interactable)
        .Method("Destroy", &Self::Destroy);
}

void WoodSpoon::SetInteractable(bool on) {
    // OnDrag plays the mixing sound in this slot, so switching the spoon off cuts it short.
    if (!on && sound::IsPlaying(sound::kVoices)) sound::Stop(sound::kVoices);
    if (auto* picture = object().GetInChildren<engine::ui::Image>(true)) {
        picture->SetSprite(on ? wood_spoon_cut : wood_spoon);
        picture->SetNativeSize();
    }
    interactable = on;
}

Vec2 WoodSpoon::GetLocalTargetAnchoredPositon(Vec2 screen, float radius) const {
    const Vec2 local = transform().PointInParent(screen);
    const float length = std::sqrt(local.x * local.x + local.y * local.y);
    // Scales the direction to the radius: (30, 40) at radius 140 becomes (84, 112). A finger
    // exactly on the centre has no direction and gives zero, which avoids dividing by 0.
    return length > 0 ? local / length * radius : Vec2{};
}

float WoodSpoon::GetWoodSpoonZRotation(Vec2 anchored) {
    // Degrees from the positive x axis less a fixed 36.5: a spoon straight above the centre gets
    // 90 - 36.5 = 53.5.
    return std::atan2(anchored.y, anchored.x) * 57.29578F - 36.5F;
}

void WoodSpoon::OnDrag(engine::ui::PointerEvent& event) {
    if (!interactable) return;
    // The limits lie one unit inside the circles of 140 and 100 because easing nears its target
    // without quite reaching it. Between them the last target stands, which makes the spoon swing.
    if (lastLerpedRadius_ >= 139) {
        targetRadius_ = kInnerRadius;
    } else if (lastLerpedRadius_ <= 101) {
        targetRadius_ = START_RADIUS;
    }
    const Vec2 target = GetLocalTargetAnchoredPositon(event.position, targetRadius_);
    const Vec2 along = GetLocalTargetAnchoredPositon(event.position, lastLerpedRadius_);
    const float t = engine::Clamp01(engine::World::Current().deltaTime() * 10);
    // Both points lie in the finger's direction, so only the radius is eased: from 140 towards 100
    // at 60 frames a second, the first step gives about 133.3.
    const Vec2 at = engine::Lerp(along, target, t);
    transform().SetLocalPosition(at);
    lastLerpedRadius_ = std::sqrt(at.x * at.x + at.y * at.y);
    transform().SetLocalEulerAngles({0, 0, GetWoodSpoonZRotation(at)});

    ++onDragCallsCount_;
    // The sound starts on drag 1 and again on drag 93; the stage event comes on drags 50, 100 and
    // so on. The count isn't reset when the spoon is switched off.
    if (onDragCallsCount_ % 92 == 1) sound::Play("Mix To Dough Opt 1", 1, 1.2F, sound::kVoices);
    if (onDragCallsCount_ % 50 == 0) OnChangeMixtureStage();
}

void WoodSpoon::Destroy() {
    engine::Destroy(object());
}

void Pot::Describe(engine::Type<Pot>& type) {
    type.Field("souceImage", &Self::souceImage)
        .Method("AnimateNextPart", &Self::AnimateNextPart)
        .Method("SetSouceFrame", &Self::SetSouceFrame);
}

void Pot::AnimateNextPart() {
    auto* clip = object().Get<engine::Animation>();
    auto* state = clip ? clip->State("pot") : nullptr;
    // Counted even without a clip. The first three dips start at 0, 1/3 and 2/3 of the clip, and
    // the timer stops each after a third of its length plus 0.02 seconds.
    ++animationPart_;
    if (!state) return;
    state->SetNormalizedTime(static_cast<float>(animationPart_ - 1) / 3);
    clip->Play("pot");
    ZeluCore::Utils::SetTimer(*this, state->length() / 3 + 0.02F, [this] {
        if (auto* playing = object().Get<engine::Animation>()) playing->Stop();
    });
}

void Pot::SetSouceFrame(int index) {
    ShowPotSauce(souceImage.Get(), index);
}

void PotTopView::Describe(engine::Type<PotTopView>& type) {
    type.Field("souceImage", &Self::souceImage).Method("SetSouceFrame", &Self::SetSouceFrame);
}

void PotTopView::SetSouceFrame(int index) {
    ShowPotSauce(souceImage.Get(), index);
}

void ShowPotSauce(engine::ui::Image* image, int index) {
    const std::string path = ThemePath("Prep 04/pot-suace-" + TwoDigits(index));
    // Loaded before the image is checked, so a missing picture is logged even when there is no
    // image to show it.
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    if (!sprite) {
        engine::log::Error("sprite is null for path[" + path + "]");
        return;
    }
    if (!image) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
}

}  // namespace kitchen
