/*
 * Drives the cutting board through two cooperating classes. Knife trails the finger and enlarges
 * its box collider as time passes without a cut; SliceItem gets the overlap callbacks, compares
 * the box with its current range and, on a hit, calls back into Knife::DoSlicingAnimation. That
 * call disables the knife for half a second, while SliceItem waits out its own longer cooldown and
 * shows the result through a delayed ShowCut. Init supplies the controller and the stain, and
 * either may be null.
 */
#include "kitchen/utensils/knife.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "kitchen/assembly/preparation_phase_two_controller.h"
#include "kitchen/game/game_utils.h"
#include "kitchen/sound.h"
#include "shell/utils/routines.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

void Knife::Describe(engine::Type<Knife>& type) {
    type.Field("knifeCutMode", &Self::knifeCutMode).Field("isEnabled", &Self::isEnabled);
}

void Knife::OnStart() {
    boxCollider2D_ = engine::Ref<engine::physics::BoxCollider2D>(object().Get<engine::physics::BoxCollider2D>());
    // The size to return to after each cut, so it has to be read before any growth.
    if (boxCollider2D_) collliderOriginalSize_ = boxCollider2D_->size();
}

void Knife::SwitchToCutMode() {
    if (auto* picture = object().GetInChildren<engine::ui::Image>()) {
        picture->SetSprite(knifeCutMode);
        picture->SetNativeSize();
    }
}

void Knife::OnPointerDown(engine::ui::PointerEvent& event) {
    isTouched_ = true;
    finger_ = event.position;
}

void Knife::OnDrag(engine::ui::PointerEvent& event) {
    finger_ = event.position;
}

// Letting go enlarges the box at once and restarts the two-second countdown, so repeated short
// tries grow it too.
void Knife::OnPointerUp(engine::ui::PointerEvent&) {
    IncreaseCollliderSize();
    isTouched_ = false;
}

void Knife::OnUpdate() {
    if (!isTouched_ || !isEnabled) return;
    const float dt = engine::World::Current().deltaTime();
    changeColliderSizeTime_ -= dt;
    Vec2 target = transform().PointInParent(finger_);
    target.y -= kFingerBelow;
    const Vec3 here = transform().localPosition();
    // Covers a share of the gap each frame: dt 0.02 moves 0.4 of the way, and from 0.05 s up the
    // clamp lands it exactly on the target instead of past it.
    const Vec2 moveTo = engine::Lerp(Vec2(here), target, engine::Clamp01(dt * 20));
    transform().SetLocalPosition(Vec3(moveTo, 0));
    if (changeColliderSizeTime_ <= 0) IncreaseCollliderSize();
}

void Knife::IncreaseCollliderSize() {
    changeColliderSizeTime_ = UPDATE_SIZE_TIME;
    // Growth compounds on the current size: a 10 by 10 box becomes 40 by 20, then 160 by 40. Only
    // a landed cut resets it.
    if (boxCollider2D_) boxCollider2D_->SetSize(boxCollider2D_->size() * Vec2(4, 2));
}

void Knife::DoSlicingAnimation(SliceItem& item) {
    auto& world = engine::World::Current();
    // Stops OnUpdate from pulling the knife back to the finger during the tweens, and makes
    // SliceItem ignore overlaps meanwhile.
    isEnabled = false;
    if (boxCollider2D_) boxCollider2D_->SetSize(collliderOriginalSize_);
    changeColliderSizeTime_ = UPDATE_SIZE_TIME;
    // The upper bound is exclusive, so this picks one of the sounds 1 to 10.
    sound::Play("Slice " + std::to_string(world.RandomRange(1, 11)));
    if (!sound::IsPlaying(sound::kVoices) && world.RandomRange(0, 100) < 50) Game::Utils::PlayCheffMakingSound();

    // The blade drops at the far end of the current range, so the caller must not advance
    // currentSlice_ before this runs.
    const float x = item.transform().localPosition().x + item.CurrentRange().y;
    Tween(object()).MoveLocal(Vec2(x, -426)).Over(0.1F).With(Ease::Linear);
    Tween(object()).Scale(0.85F).Delay(0.1F).Over(0.2F).With(Ease::InOutSine);
    Tween(object()).Scale(1.0F).Delay(0.3F).Over(0.2F).With(Ease::InOutSine);
    // Matches the end of the last tween: 0.1 s down, 0.2 s shrinking, 0.2 s growing back.
    ZeluCore::Utils::SetTimer(*this, 0.5F, [this] { isEnabled = true; });
}

void SliceItem::Describe(engine::Type<SliceItem>& type) {
    type.Field("sliceSprites", &Self::sliceSprites)
        .Field("slices", &Self::slices)
        .Field("ingredientType", &Self::ingredientType)
        .Field("diistanceRangesToSlice", &Self::diistanceRangesToSlice)
        .Field("splashGradient", &Self::splashGradient);
}

void SliceItem::Init(PreparationPhaseTwoController* controller, engine::ui::Image* stain) {
    controller_ = engine::Ref<PreparationPhaseTwoController>(controller);
    stain_ = engine::Ref<engine::ui::Image>(stain);
}

// Clamps to the last entry, so with three ranges index 3 still gives the third. The static
// fallback keeps the returned reference valid when the list is empty.
const Vec2& SliceItem::CurrentRange() const {
    static const Vec2 none{};
    if (diistanceRangesToSlice.empty()) return none;
    const auto index =
        static_cast<std::size_t>(std::min<int>(currentSlice_, static_cast<int>(diistanceRangesToSlice.size()) - 1));
    return diistanceRangesToSlice[index];
}

void SliceItem::OnStart() {
    splashParticlesBlueprint_ = engine::Resources::Load<engine::Template>("Blueprints/splashParticles");
}

void SliceItem::OnUpdate() {
    // Runs whether or not the knife is near. It starts at SLICE_TIME, so the first cut also has to
    // wait 1.31 s.
    if (!sliceFinished_) timeUntilNextSlice_ -= engine::World::Current().deltaTime();
}

void SliceItem::OnOverlapStay(engine::physics::Collider2D& other) {
    if (sliceFinished_ || !other.object().CompareTag("Knife")) return;
    auto* knife = other.object().GetInParent<Knife>();
    auto* blade = dynamic_cast<engine::physics::BoxCollider2D*>(&other);
    if (!knife || !blade || !knife->isEnabled) return;
    const float r = knife->transform().localPosition().x - transform().localPosition().x;
    const float w = blade->size().x;
    const Vec2 range = CurrentRange();
    // The box, centred on r, must reach into the range. With range (10, 30) and width 40, r = -5
    // spans -25 to 15 and cuts, while r = 60 spans 40 to 80 and misses. Grown to 160 wide, the
    // same r = 60 spans -20 to 140 and cuts.
    if (!(r + w / 2 > range.x && r - w / 2 <= range.y && timeUntilNextSlice_ <= 0)) return;

    timeUntilNextSlice_ = SLICE_TIME;
    knife->DoSlicingAnimation(*this);
    const int cut = currentSlice_;
    const float knife_x = knife->transform().localPosition().x;
    // The cut's index and the knife's x are copied now, because currentSlice_ advances right below
    // and the knife will have moved when the timer fires.
    ZeluCore::Utils::SetTimer(*this, 0.3F, [this, cut, knife_x] { ShowCut(cut, knife_x); });
    ++currentSlice_;
    // The number of pictures sets the number of cuts. The controller hears of the last one as it
    // lands, 0.3 s before its picture shows.
    if (currentSlice_ == static_cast<int>(sliceSprites.size())) {
        sliceFinished_ = true;
        if (controller_) controller_->FinishSlice(ingredientType);
    }
}

void SliceItem::ShowCut(int index, float knifeX) {
    auto& world = engine::World::Current();
    if (splashParticlesBlueprint_ && object().parent()) {
        engine::Object& juice = engine::Instantiate(*splashParticlesBlueprint_, object().parent());
        if (!splashGradient.empty()) {
            // One colour is picked per splash and shared by all its drops.
            const auto pick = static_cast<std::size_t>(world.RandomRange(0, static_cast<int>(splashGradient.size())));
            for (auto* drop : juice.GetAllInChildren<engine::ui::Image>()) drop->SetColor(splashGradient[pick]);
        }
        juice.transform().SetLocalPosition(Vec3(knifeX, 0, 0));
        Tween(juice).Value(0.0F, 1.0F, [](float) {}).Over(0.6F).Then([made = engine::Ref<engine::Object>(&juice)] {
            if (made) engine::Destroy(*made);
        });
    }
    // The stain darkens with each cut and stays dark: it never wraps back to clear.
    if (stain_) {
        // Works in whole steps of 255; rounding keeps a stored 12/255 from being read back as 11.
        // An alpha of 250 stops at 255.
        const int now = static_cast<int>(std::lround(stain_->alpha() * 255));
        stain_->SetAlpha(static_cast<float>(std::min(255, now + kStainStep)) / 255);
    }
    Tween(object()).PunchScale(Vec3(-0.2F, -0.2F, -0.2F)).Over(1);
    auto* picture = object().Get<engine::ui::Image>();
    const auto slot = static_cast<std::size_t>(index);
    const bool empty = slot >= sliceSprites.size() || !sliceSprites[slot];
    if (picture) {
        if (empty) {
            picture->SetEnabled(false);
        } else {
            picture->SetSprite(sliceSprites[slot]);
            picture->SetNativeSize();
        }
    }
    // When the picture is hidden, the following piece appears together with this cut's own: an
    // empty entry at slot 1 shows pieces 2 and 1.
    if (empty && slot + 1 < slices.size() && slices[slot + 1]) slices[slot + 1]->SetActive(true);
    if (slot < slices.size() && slices[slot]) slices[slot]->SetActive(true);
}

}  // namespace kitchen
