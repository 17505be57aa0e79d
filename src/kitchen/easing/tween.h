#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "kitchen/easing/easing_functions.h"

namespace SimpleEasing {

/// How a tween goes on after a run: not at all, back the other way, or again from its start.
enum class TweenRepeat { Once, PingPong, Loop };

constexpr auto EnumNames(TweenRepeat) {
    return std::to_array<std::pair<std::string_view, TweenRepeat>>(
        {{"Once", TweenRepeat::Once}, {"PingPong", TweenRepeat::PingPong}, {"Loop", TweenRepeat::Loop}});
}

/// How a tween runs, as scene data sets it. `eased` is kept for the data's sake; the curve is the custom one when
/// `useCustomCurve`, else that of `easing`.
struct TweenSettings {
    static void Describe(engine::Type<TweenSettings>& type);

    bool eased = true;
    bool useCustomCurve = false;
    EasingTypes easing = EasingTypes::QuadraticOut;
    AnimationCurve animationCurve;
    float animationLength = 1;
    /// The game has no time scale, so scaled and unscaled time run alike.
    bool unscaledTime = false;
    TweenRepeat animationRepeat = TweenRepeat::Once;
};

/// The component that hosts every tween's routine: the one in the loaded scenes, else one made on first use in
/// the active scene. Its tweens end with it.
class TweenManager : public engine::Extends<TweenManager, engine::Component> {
public:
    static void Describe(engine::Type<TweenManager>& type);
    static TweenManager& Instance();
};

/// A value eased from a start to an end over a time, handed to a setter each frame. Finished tweens go back to a
/// pool and are handed out again by `Get`.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    enum class TweenType { delay, f, v2, v3, col, quat };

    /// A tween that only waits.
    explicit Tween(float seconds = 0);

    static std::shared_ptr<Tween> Get(std::function<void(float)> setter, float from, float to,
                                      const TweenSettings& settings, std::function<void()> onComplete = {});
    static std::shared_ptr<Tween> Get(std::function<void(engine::Vec2)> setter, engine::Vec2 from, engine::Vec2 to,
                                      const TweenSettings& settings, std::function<void()> onComplete = {});
    /// Puts a tween back into the pool.
    static void Release(const std::shared_ptr<Tween>& tween);

    /// Starts the run on the tween manager; its first step happens within this call.
    engine::RoutineHandle Play();
    void Reset() { restTime = originalTime; }
    void Stop();
    /// Stops a running tween and returns it to the pool.
    void StopAndRelease();
    /// Swaps the start and end values (rotations are left alone).
    void SwitchTargets();

    float from = 0, to = 0;
    float restTime = 0;
    float originalTime = 0;
    float progress = 0;
    engine::Vec2 fromVector2{}, toVector2{};
    engine::Vec3 fromVector3{}, toVector3{};
    engine::Vec4 fromQuaternion{}, toQuaternion{};
    engine::Color fromColor{}, toColor{};
    EaseFunction easeFunctionDelegate;
    std::function<void(float)> valueSetter;
    std::function<void(engine::Vec2)> valueSetterVector2;
    std::function<void(engine::Vec3)> valueSetterVector3;
    std::function<void(engine::Vec4)> valueSetterQuaternion;
    std::function<void(engine::Color)> valueSetterColor;
    std::function<void()> OnComplete;
    TweenType type = TweenType::delay;
    TweenRepeat repeat = TweenRepeat::Once;
    /// The run on the tween manager; a repeating tween keeps the same run, so stopping it stops the repeats.
    engine::RoutineHandle animationRoutine;
    bool pooled = false;

private:
    static std::shared_ptr<Tween> Take();
    void Apply(const TweenSettings& settings, std::function<void()> onComplete);
    void SetValue();
    static engine::Routine Run(std::shared_ptr<Tween> self);

    static inline std::vector<std::shared_ptr<Tween>> pool_;
};

/// Keeps at most one running tween or routine for its owner: a new one stops the old, whose completion never
/// runs.
class UniqueRoutine {
public:
    UniqueRoutine() = default;
    UniqueRoutine(engine::Routine body, engine::Component& host);

    void StopRoutine();
    /// Takes over a tween that has just been played.
    void ReplaceOrStartTween(const std::shared_ptr<Tween>& tween);
    void ReplaceOrStartRoutine(engine::Routine body, engine::Component& host);
    void ReplaceOrStartRoutine(engine::RoutineHandle handle, engine::Component& host);
    /// Whether the routine held still runs.
    bool IsRunning() const { return state_->routine.IsRunning(); }
    std::shared_ptr<Tween> currentTween() const { return state_->currentTween; }

private:
    struct State {
        engine::RoutineHandle routine;
        engine::Ref<engine::Component> callingScript;
        std::shared_ptr<Tween> currentTween;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace SimpleEasing
