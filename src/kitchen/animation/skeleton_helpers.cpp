/*
 * Plays skeleton clips in sequence as routines and drives an animated character built on them.
 * `Init` finds the view, hooks up event sounds, composes the skin and sets the first animation.
 * Starting a sequence switches the idle timer off and stops the sequence before it; `SetIdle`
 * turns the timer back on if `Init` asked for it. Without a usable view no clip or skin is set and
 * durations are 0.
 */
#include "kitchen/animation/skeleton_helpers.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_view.h"
#include "kitchen/sound.h"

namespace kitchen {

// The routine holds its own copy of `sets`, but `view` is a reference and must outlive it.
engine::Routine SkeletonAnimationUtils::PlayAnimations(engine::skeleton::SkeletonView& view,
                                                       std::vector<AnimationsSetParams> sets) {
    for (auto& set : sets) {
        co_await PlayAnimationAndWait(view, set.AnimationName, set.ActionsAfterDurations);
        if (set.OnCompleteAction) set.OnCompleteAction();
    }
}

// With a clip of 2 seconds and actions given 0.5 and 0.7, they run at 0.5 and 1.2, and the last
// wait is 0.8. If the clip cannot be started its duration counts as 0. Actions that run past the
// end log an error but are still called.
engine::Routine SkeletonAnimationUtils::PlayAnimationAndWait(
    engine::skeleton::SkeletonView& view, std::string name,
    std::vector<std::pair<float, AnimationsSetParams::Action>> actions) {
    float duration = 0;
    if (auto* state = view.state()) {
        if (const auto entry = state->SetAnimation(0, name, false)) duration = entry->animation().duration;
    }
    float total = 0;
    for (auto& [seconds, action] : actions) {
        total += seconds;
        if (total > duration) engine::log::Error("totalDurations > animationDuration for animation: " + name);
        co_await engine::Seconds(seconds);
        if (action) action();
    }
    co_await engine::Seconds(duration - total);
}

float SkeletonAnimationUtils::GetAnimationDuration(const engine::skeleton::SkeletonView& view, std::string_view name) {
    return view.skeletonData ? view.skeletonData->Duration(name) : 0;
}

void SkeletonAnimationUtils::LoopAnimation(engine::skeleton::SkeletonView& view, std::string_view name) {
    if (auto* state = view.state()) state->SetAnimation(0, name, true);
}

void UISkeletonItemBase::Describe(engine::Type<UISkeletonItemBase>& type) {
    type.Field("_soundChannel", &Self::_soundChannel);
}

void UISkeletonItemBase::Init(bool toRandomAnimate, float timeToRandomAnimate, std::string initialSkinName) {
    randomAnimationTimer_ = 0;
    timeToRandomAnimate_ = timeToRandomAnimate;
    toRandomAnimate_ = isRandomAnimating_ = toRandomAnimate;
    view_ = object().GetInChildren<engine::skeleton::SkeletonGraphic>();
    if (!view_ || !view_->state()) {
        engine::log::Error("No skeletal animation found on [" + object().name() + "] or in its children");
        // Cleared so that later calls see no view; `SetInitialAnimation` is not reached in this
        // case.
        view_ = nullptr;
        return;
    }
    Listen(view_->state()->OnEvent, [this](engine::skeleton::TrackEntry&, const engine::skeleton::EventData& event) {
        // An event named like a clip plays it, cutting off the one before.
        if (sound::IsPlaying(_soundChannel)) sound::Stop(_soundChannel);
        sound::Play(event.name, 1, 1, _soundChannel);
    });
    // The composed skin must exist before `AddSkin`, which returns early without it.
    skin_ = std::make_shared<engine::skeleton::Skin>("DefaultSkin");
    AddSkin(initialSkinName);
    SetInitialAnimation();
}

void UISkeletonItemBase::SetIdle() {
    RandomAnimationSetActive(toRandomAnimate_);
}

// The timer is tested before it grows, so `SetRandomAnimation` is called on the update after the
// limit is reached.
void UISkeletonItemBase::OnUpdate() {
    if (!toRandomAnimate_ || !isRandomAnimating_) return;
    if (randomAnimationTimer_ >= timeToRandomAnimate_) {
        SetRandomAnimation();
    } else {
        randomAnimationTimer_ += engine::World::Current().deltaTime();
    }
}

void UISkeletonItemBase::RandomAnimationSetActive(bool value) {
    isRandomAnimating_ = value;
    randomAnimationTimer_ = 0;
}

// The base starts no animation: it only switches the timer off and clears it, and the timer stays
// off until `RandomAnimationSetActive(true)` or `SetIdle`.
void UISkeletonItemBase::SetRandomAnimation() {
    RandomAnimationSetActive(false);
}

void UISkeletonItemBase::PlayAnimations(std::vector<AnimationsSetParams> sets) {
    RandomAnimationSetActive(false);
    // Stopped first, so that waiting actions of the old sequence do not run during the new one.
    StopCurrentRoutine();
    OnPlayAnimations();
    if (view_) currentAnimationRoutine_ = StartRoutine(SkeletonAnimationUtils::PlayAnimations(*view_, std::move(sets)));
}

void UISkeletonItemBase::LoopAnimation(std::string_view name) {
    StopCurrentRoutine();
    if (view_) SkeletonAnimationUtils::LoopAnimation(*view_, name);
}

float UISkeletonItemBase::GetAnimationDuration(std::string_view name) const {
    return view_ ? SkeletonAnimationUtils::GetAnimationDuration(*view_, name) : 0;
}

void UISkeletonItemBase::StopCurrentRoutine() {
    StopRoutine(currentAnimationRoutine_);
}

void UISkeletonItemBase::SetSkin(std::shared_ptr<const engine::skeleton::Skin> skin) {
    if (view_) view_->SetSkin(std::move(skin));
}

void UISkeletonItemBase::AddSkin(std::string_view skinName) {
    if (!view_ || !view_->skeletonData || !skin_) return;
    if (const auto named = view_->skeletonData->FindSkin(skinName)) skin_->Add(*named);
    // The view gets a copy, so later additions to `skin_` reach it only through another `SetSkin`.
    // An unknown name adds nothing.
    SetSkin(std::make_shared<engine::skeleton::Skin>(*skin_));
}

}  // namespace kitchen
