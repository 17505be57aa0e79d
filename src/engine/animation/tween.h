#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/ease.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/registry.h"

namespace engine {

class Component;
class Object;

namespace animation {
struct TweenState;
}

/// How a looping tween starts each cycle: from its start again, back and forth, or from where the last one ended.
enum class LoopMode { Restart, Yoyo, Incremental };

constexpr auto EnumNames(LoopMode) {
    return std::to_array<std::pair<std::string_view, LoopMode>>(
        {{"Restart", LoopMode::Restart}, {"Yoyo", LoopMode::Yoyo}, {"Incremental", LoopMode::Incremental}});
}

/// One tween, configured by chaining: `Tween(lid).MoveLocalY(-85).Over(0.5F).With(Ease::OutBounce).Then(f);`.
/// Copies share the tween. The settings may be chained in any order in the expression that makes the tween;
/// it begins in the animation step of the frame, so none of them is missed.
///
/// A tween lasts 1 s with ease-out-expo unless told otherwise (punch and shake tweens default to linear). It
/// begins when its delay has passed: only then it reads its start value, and then it ends every running tween
/// of the same kind on the same object without completing it (kinds: position, anchored position, scale,
/// rotation, alpha, colour, each with its axes; value tweens have no kind). Time is game time, 1/60 s a frame.
/// When its object dies the tween ends without completion.
class TweenHandle {
public:
    TweenHandle() = default;

    /// Seconds from beginning to end of one cycle; 0 jumps to the end when the tween begins.
    TweenHandle& Over(float seconds);
    /// Units (or degrees, or alpha) per second in place of a duration, measured when the tween begins.
    /// A zero distance completes at once.
    TweenHandle& AtSpeed(float units_per_second);
    /// Seconds to wait before beginning.
    TweenHandle& Delay(float seconds);
    TweenHandle& With(Ease ease);
    /// The target is an offset from the start value.
    TweenHandle& Relative();
    /// Swaps the ends: the object jumps at once to the given value (an offset from now when `Relative` came
    /// first) and tweens back to where it is now.
    TweenHandle& From();
    /// Starts from this value instead of the current one: the object jumps to it at once.
    TweenHandle& From(float start);
    TweenHandle& From(Vec2 start);
    TweenHandle& From(Vec3 start);
    TweenHandle& From(Color start);
    /// Plays `cycles` times in all; -1 repeats until killed.
    TweenHandle& Loop(int cycles = -1, LoopMode mode = LoopMode::Restart);
    /// Called once when the tween completes, not when it is killed or its object dies.
    TweenHandle& Then(std::function<void()> done);
    /// Calls a described method on a component when the tween completes.
    TweenHandle& Then(Component& target, std::string method, Argument argument = {});

    /// Jumps to the end value and completes now (a waiting tween begins first).
    void Complete();
    /// Ends the tween where it is, without completion.
    void Kill();
    /// Neither completed nor killed.
    bool IsRunning() const;

    /// Made by `Tweener`; the state is private to the tween system.
    explicit TweenHandle(std::shared_ptr<animation::TweenState> state) : state_(std::move(state)) {}

private:
    TweenHandle& SetFrom(Vec4 start, int size);

    std::shared_ptr<animation::TweenState> state_;
};

/// Makes the tweens of one object; `Tween(object)` gives it. World moves use world coordinates; local ones the
/// parent's. The anchored moves need a rectangle transform.
class Tweener {
public:
    explicit Tweener(Object& object) : object_(&object) {}

    TweenHandle Move(Vec2 world);
    TweenHandle MoveX(float x);
    TweenHandle MoveY(float y);
    TweenHandle MoveLocal(Vec3 local);
    TweenHandle MoveLocal(Vec2 local);
    TweenHandle MoveLocalX(float x);
    TweenHandle MoveLocalY(float y);
    TweenHandle MoveLocalZ(float z);
    TweenHandle MoveAnchored(Vec2 position);
    TweenHandle MoveAnchoredX(float x);
    TweenHandle MoveAnchoredY(float y);
    TweenHandle Scale(Vec3 scale);
    /// The same factor on all three axes.
    TweenHandle Scale(float scale);
    TweenHandle ScaleX(float x);
    TweenHandle ScaleY(float y);
    /// Local Euler angles in degrees, straight from the start angles: 0 to 720 is two turns.
    TweenHandle Rotate(Vec3 degrees);
    TweenHandle RotateZ(float degrees);
    /// The alpha of the object's first `Fadable` component; with none the tween runs and changes nothing.
    TweenHandle Fade(float alpha);
    /// The colour of the object's first `Tintable` component.
    TweenHandle Tint(Color color);

    /// Values from `from` to `to`, each reported to `report`; the tween still belongs to the object.
    TweenHandle Value(float from, float to, std::function<void(float)> report);
    TweenHandle Value(Vec2 from, Vec2 to, std::function<void(Vec2)> report);
    TweenHandle Value(Vec3 from, Vec3 to, std::function<void(Vec3)> report);
    TweenHandle Value(Color from, Color to, std::function<void(Color)> report);
    /// Each value goes to a described method taking a float; an unknown method is logged and nothing runs.
    TweenHandle Value(float from, float to, Component& target, std::string method);

    /// Swings away by `punch` and back, `vibrato` times, ending where it started; `elasticity` (0..1) is how
    /// far each swing goes past the start on its way back.
    TweenHandle PunchPosition(Vec3 punch, int vibrato = 10, float elasticity = 1);
    TweenHandle PunchScale(Vec3 punch, int vibrato = 10, float elasticity = 1);
    TweenHandle PunchRotation(Vec3 punch, int vibrato = 10, float elasticity = 1);
    /// Jumps about randomly by up to `strength`, less and less, ending where it started.
    TweenHandle ShakePosition(Vec3 strength);
    TweenHandle ShakeScale(Vec3 strength);
    TweenHandle ShakeRotation(Vec3 strength);

private:
    Object* object_;
};

/// The tweens of an object. Using a dead reference throws `DeadReference`.
Tweener Tween(Object& object);
Tweener Tween(Component& component);
Tweener Tween(const Ref<Object>& object);

/// Ends every tween of the object, completing them when asked.
void StopTweens(Object& object, bool complete = false);
/// Whether any tween of the object is waiting or running.
bool IsTweening(const Object& object);

}  // namespace engine
