/*
 * Starts fades, rises, pop-ins and shakes as tweens on a scene object. Each fade sets its first
 * alpha at once, before any delay, so the object does not wait at its old value. Plain objects
 * fade through the engine's own fade tween; a group fadable has its values sent to a component
 * found by method name, which `CanvasGroupTween` provides by describing that method and passing
 * the alpha to its canvas group.
 */
#include "kitchen/animation/animation_utils.h"

#include <cmath>

#include "engine/animation/fadable.h"
#include "engine/animation/tween.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace kitchen {
namespace {

using engine::Ease;
using engine::Tween;
using engine::Vec3;

// A fadable must describe its method under this exact text, or the tween that feeds it never
// starts.
constexpr const char* kFadeMethod = "OnUpdateCanvasGroupFade";

void SetAlpha(engine::Object& object, float alpha) {
    if (auto* fadable = engine::FindImplementation<engine::Fadable>(object)) fadable->SetAlpha(alpha);
}

engine::Component* Described(engine::Object& object, std::string_view method) {
    for (auto* component : object.GetAll<engine::Component>()) {
        if (component->type().FindMethod(method)) return component;
    }
    return nullptr;
}

// Does nothing when no component describes the method; the fadable then stays at the start value
// its caller set.
void ReportValues(engine::Object& object, std::string_view method, float from, float to, float delay, float time) {
    if (auto* target = Described(object, method)) {
        Tween(object).Value(from, to, *target, std::string(method)).Over(time).Delay(delay).With(Ease::Linear);
    }
}

void Scale(engine::Object& object, Vec3 scale) {
    object.transform().SetLocalScale(scale);
}

}  // namespace

void AnimationUtils::AnimateFade(engine::Object& object, float startFrom, float to, float delay, float time) {
    SetAlpha(object, startFrom);
    Tween(object).Fade(to).Over(time).Delay(delay).With(Ease::Linear);
}

void AnimationUtils::AnimateFade(IGroupFadable& fadable, float startFrom, float to, float delay, float time) {
    fadable.OnUpdateCanvasGroupFade(startFrom);
    ReportValues(fadable.GetSceneNode(), kFadeMethod, startFrom, to, delay, time);
}

void AnimationUtils::AnimateFadeUp(engine::Object& object, float delay, float startFrom, float offsetY, float time,
                                   float to) {
    auto& transform = object.transform();
    // The resting place is read before the drop, since `Move` goes back to it. With a local y of
    // 100 and an offset of -50 the object starts at 50 and rises to 100.
    const engine::Vec2 home = transform.position();
    const Vec3 local = transform.localPosition();
    transform.SetLocalPosition(Vec3(local.x, local.y + offsetY, local.z));
    SetAlpha(object, startFrom);
    Tween(object).Move(home).Over(time).Delay(delay).With(Ease::OutCubic);
    Tween(object).Fade(to).Over(time).Delay(delay).With(Ease::Linear);
}

void AnimationUtils::AnimateFadeUp(engine::Object& object, Vec3 endPos, bool islocal, float delay, float startFrom,
                                   float time, float to) {
    SetAlpha(object, startFrom);
    // `Move` takes two coordinates, so `endPos.z` counts only when `islocal` is set.
    auto move = islocal ? Tween(object).MoveLocal(endPos) : Tween(object).Move(engine::Vec2(endPos));
    move.Over(time).Delay(delay).With(Ease::OutCubic);
    Tween(object).Fade(to).Over(time).Delay(delay).With(Ease::Linear);
}

void AnimationUtils::AnimateFadeUp(IGroupFadable& fadable, float delay, float startFrom, float offsetY, float time,
                                   float to) {
    engine::Object& object = fadable.GetSceneNode();
    auto& transform = object.transform();
    const engine::Vec2 home = transform.position();
    const Vec3 local = transform.localPosition();
    transform.SetLocalPosition(Vec3(local.x, local.y + offsetY, local.z));
    fadable.OnUpdateCanvasGroupFade(startFrom);
    Tween(object).Move(home).Over(time).Delay(delay).With(Ease::OutCubic);
    ReportValues(object, kFadeMethod, startFrom, to, delay, time);
}

void AnimationUtils::AnimatePopIn(engine::Object& object, float delay, float time, float startFrom, float to) {
    engine::StopTweens(object);
    Scale(object, Vec3(startFrom, startFrom, 0));
    Tween(object).Scale(Vec3(to, to, 1)).Over(time).Delay(delay).With(Ease::OutBack);
}

void AnimationUtils::AnimateShake(engine::Object& object, int shakes, float shakeSize) {
    for (auto* component : object.GetAll<engine::Component>()) {
        // A transform is passed over as host, so an object with nothing but its transform does not
        // shake.
        if (dynamic_cast<engine::Transform*>(component)) continue;
        component->StartRoutine(Shake(&object, shakes, shakeSize));
        return;
    }
}

// Steps half a swing to one side, then swings across and back until stopped. With the defaults of
// 6 and 20, x runs between -20 and +20 around the start, each crossing takes 0.06 seconds, and the
// whole shake lasts 0.03 + 0.36 + 0.03 = 0.42 seconds.
engine::Routine AnimationUtils::Shake(engine::Ref<engine::Object> object, int shakes, float shakeSize) {
    constexpr float kStep = 0.03F;
    const Vec3 start = object->transform().localPosition();
    Tween(object).MoveLocal(Vec3(start.x - shakeSize, start.y, start.z)).Over(kStep).With(Ease::InOutSine);
    co_await engine::Seconds(kStep);
    Tween(object)
        .MoveLocalX(2 * shakeSize)
        .Relative()
        .Over(2 * kStep)
        .With(Ease::InOutSine)
        .Loop(-1, engine::LoopMode::Yoyo);
    co_await engine::Seconds(static_cast<float>(shakes) * 2 * kStep);
    // The loop of -1 has no end of its own, so it must be stopped before the way back begins. The
    // call names only the object, not the one tween.
    engine::StopTweens(*object);
    Tween(object).MoveLocal(start).Over(kStep).With(Ease::InOutSine);
}

void CanvasGroupTween::Describe(engine::Type<CanvasGroupTween>& type) {
    type.Method(kFadeMethod, &Self::OnUpdateCanvasGroupFade);
}

void CanvasGroupTween::OnCreated() {
    // Without a canvas group on the same object the pointer stays null and fade values are
    // dropped.
    canvasGroup_ = object().Get<engine::ui::CanvasGroup>();
}

void CanvasGroupTween::OnUpdateCanvasGroupFade(float value) {
    if (canvasGroup_) canvasGroup_->SetAlpha(value);
}

}  // namespace kitchen
