/*
 * Runs timed value changes as routines on one shared manager and recycles finished tweens. Get
 * takes a tween from the pool and fills it, Play starts its routine, and each step eases the
 * values by the current progress and hands them to the setter. At the end of a run the completion
 * is called; then the tween goes back to the pool or starts over. UniqueRoutine holds what its
 * owner started last, and its copies share that state.
 */
#include "kitchen/easing/tween.h"

#include <utility>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace SimpleEasing {
void TweenSettings::Describe(engine::Type<TweenSettings>& type) {
    type.Field("eased", &TweenSettings::eased)
        .Field("useCustomCurve", &TweenSettings::useCustomCurve)
        .Field("easing", &TweenSettings::easing)
        .Field("animationLength", &TweenSettings::animationLength)
        .Field("unscaledTime", &TweenSettings::unscaledTime)
        .Field("animationRepeat", &TweenSettings::animationRepeat);
}

void TweenManager::Describe(engine::Type<TweenManager>& /*type*/) {}

TweenManager& TweenManager::Instance() {
    auto& scenes = engine::World::Current().scenes();
    if (auto* found = scenes.FindObjectOfType<TweenManager>()) return *found;
    return engine::Object::Create("TweenManager").Add<TweenManager>();
}

Tween::Tween(float seconds) : restTime(seconds), originalTime(seconds) {}

// A tween from the pool still carries the setters and end values of its last use. Get overwrites
// the ones for its type, and SetValue looks at no others.
std::shared_ptr<Tween> Tween::Take() {
    if (pool_.empty()) return std::make_shared<Tween>();
    auto tween = std::move(pool_.back());
    pool_.pop_back();
    return tween;
}

void Tween::Release(const std::shared_ptr<Tween>& tween) {
    // The flag keeps a tween from entering the pool twice, which would hand one object to two
    // callers.
    if (!tween || tween->pooled) return;
    tween->pooled = true;
    tween->OnComplete = {};
    pool_.push_back(tween);
}

std::shared_ptr<Tween> Tween::Get(std::function<void(float)> setter, float from, float to,
                                  const TweenSettings& settings, std::function<void()> onComplete) {
    auto tween = Take();
    tween->valueSetter = std::move(setter);
    tween->from = from;
    tween->to = to;
    tween->type = TweenType::f;
    tween->Apply(settings, std::move(onComplete));
    return tween;
}

std::shared_ptr<Tween> Tween::Get(std::function<void(engine::Vec2)> setter, engine::Vec2 from, engine::Vec2 to,
                                  const TweenSettings& settings, std::function<void()> onComplete) {
    auto tween = Take();
    tween->valueSetterVector2 = std::move(setter);
    tween->fromVector2 = from;
    tween->toVector2 = to;
    tween->type = TweenType::v2;
    tween->Apply(settings, std::move(onComplete));
    return tween;
}

void Tween::Apply(const TweenSettings& settings, std::function<void()> onComplete) {
    easeFunctionDelegate = settings.useCustomCurve ? EasingFunctions::AnimationCurveFunction(settings.animationCurve)
                                                   : EasingFunctions::Function(settings.easing);
    restTime = originalTime = settings.animationLength;
    OnComplete = std::move(onComplete);
    repeat = settings.animationRepeat;
    // Marks the tween as in use; otherwise Release would ignore it from now on.
    pooled = false;
}

void Tween::SetValue() {
    const auto ease = [this](float a, float b) { return easeFunctionDelegate(a, b, progress); };
    switch (type) {
        case TweenType::delay:
            break;
        case TweenType::f:
            if (valueSetter) valueSetter(ease(from, to));
            break;
        case TweenType::v2:
            if (valueSetterVector2)
                valueSetterVector2({ease(fromVector2.x, toVector2.x), ease(fromVector2.y, toVector2.y)});
            break;
        case TweenType::v3:
            if (valueSetterVector3) {
                valueSetterVector3({ease(fromVector3.x, toVector3.x), ease(fromVector3.y, toVector3.y),
                                    ease(fromVector3.z, toVector3.z)});
            }
            break;
        case TweenType::quat:
            if (valueSetterQuaternion) {
                valueSetterQuaternion({ease(fromQuaternion.x, toQuaternion.x), ease(fromQuaternion.y, toQuaternion.y),
                                       ease(fromQuaternion.z, toQuaternion.z), ease(fromQuaternion.w, toQuaternion.w)});
            }
            break;
        case TweenType::col:
            if (valueSetterColor) {
                valueSetterColor({ease(fromColor.r, toColor.r), ease(fromColor.g, toColor.g),
                                  ease(fromColor.b, toColor.b), ease(fromColor.a, toColor.a)});
            }
            break;
    }
}

// The routine holds its own shared pointer, so the tween lives through the run even if the caller
// drops it.
engine::Routine Tween::Run(std::shared_ptr<Tween> self) {
    if (self->type == TweenType::delay) {
        co_await engine::Seconds(self->originalTime);
        co_return;
    }
    const float frame = engine::World::Current().deltaTime();
    while (true) {
        while (self->restTime > 0) {
            self->restTime -= frame;
            // Progress is the share of time used up: with 0.5 s left of 2 s it is 0.75. The last
            // step may take restTime below zero and progress past 1, so the ease function has to
            // clamp it.
            self->progress = self->originalTime > 0 ? 1 - self->restTime / self->originalTime : 1;
            self->SetValue();
            co_await engine::EndOfFrame();
        }
        if (self->OnComplete) self->OnComplete();
        if (self->repeat == TweenRepeat::Once) {
            // Pooled only after the completion has returned, so a Get made inside it isn't handed
            // this same tween.
            Release(self);
            co_return;
        }
        self->restTime = self->originalTime;
        // After a run from 0 to 10, PingPong goes from 10 to 0, while Loop starts from 0 again.
        if (self->repeat == TweenRepeat::PingPong) self->SwitchTargets();
    }
}

engine::RoutineHandle Tween::Play() {
    // The tween must be owned by a shared_ptr, as those from Get are, or shared_from_this throws.
    animationRoutine = TweenManager::Instance().StartRoutine(Run(shared_from_this()));
    return animationRoutine;
}

void Tween::Stop() {
    if (!animationRoutine.IsRunning()) return;
    // Looks the manager up without Instance, which would create one merely to stop a routine.
    if (auto* manager = engine::World::Current().scenes().FindObjectOfType<TweenManager>()) {
        manager->StopRoutine(animationRoutine);
    }
}

void Tween::StopAndRelease() {
    // A tween that isn't running may already lie in the pool or belong to a new user, so it is
    // left alone.
    if (!animationRoutine.IsRunning()) return;
    Stop();
    Release(shared_from_this());
}

void Tween::SwitchTargets() {
    std::swap(from, to);
    std::swap(fromVector2, toVector2);
    std::swap(fromVector3, toVector3);
    std::swap(fromColor, toColor);
}

UniqueRoutine::UniqueRoutine(engine::Routine body, engine::Component& host) {
    state_->callingScript = &host;
    state_->routine = host.StartRoutine(std::move(body));
}

void UniqueRoutine::StopRoutine() {
    if (auto* host = state_->callingScript.Get()) host->StopRoutine(state_->routine);
}

void UniqueRoutine::ReplaceOrStartTween(const std::shared_ptr<Tween>& tween) {
    state_->callingScript = &TweenManager::Instance();
    if (state_->currentTween && state_->currentTween != tween) state_->currentTween->StopAndRelease();
    state_->currentTween = tween;
    state_->routine = tween->animationRoutine;
    // Weak pointers, because the state owns the tween and the tween owns this closure; shared ones
    // would form a cycle that is never freed.
    std::weak_ptr<State> held = state_;
    std::weak_ptr<Tween> mine = tween;
    tween->OnComplete = [held, mine, previous = std::move(tween->OnComplete)] {
        if (previous) previous();
        // The slot is emptied before the tween is pooled, so a later replacement can't stop it
        // after it has gone to a new user.
        if (auto state = held.lock(); state && state->currentTween == mine.lock()) state->currentTween.reset();
    };
}

void UniqueRoutine::ReplaceOrStartRoutine(engine::Routine body, engine::Component& host) {
    auto handle = host.StartRoutine(std::move(body));
    StopRoutine();
    state_->routine = std::move(handle);
    state_->callingScript = &host;
}

void UniqueRoutine::ReplaceOrStartRoutine(engine::RoutineHandle handle, engine::Component& host) {
    // Stopping comes first because it reads the routine and host that the next lines overwrite.
    StopRoutine();
    state_->routine = std::move(handle);
    state_->callingScript = &host;
}

}  // namespace SimpleEasing
