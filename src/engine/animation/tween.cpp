/*
 * Runs timed changes of an object's values, from the call that makes one to its last write. A
 * Tweener call builds a TweenState through NewTween, which lists it with the world's systems at
 * once; the returned TweenHandle shares that state and adjusts it by chained calls. StepTweens
 * advances the listed tweens: Begin settles start, end and length once the delay is over, ValueAt
 * gives the values in between, and Finish writes the last one and runs the callback. Ending a
 * tween marks it Done, and StepTweens erases it after its pass.
 */
#include "engine/animation/tween.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <utility>

#include "engine/animation/fadable.h"
#include "engine/animation/systems.h"
#include "engine/core/log.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace animation {

namespace {

// Time is summed frame by frame, so an end that is due this frame may fall short by rounding.
constexpr float kDefaultSeconds = 1;
// Bit i of a mask selects component i of a Vec4. All four bits, 1 + 2 + 4 + 8 = 15, cover a colour
// with its alpha.
constexpr int kAxisX = 1;
constexpr int kAxisY = 2;
constexpr int kAxisZ = 4;
constexpr int kAxesXY = kAxisX | kAxisY;
constexpr int kAxesXYZ = kAxisX | kAxisY | kAxisZ;
constexpr int kAllAxes = 15;

}  // namespace

// What a tween drives, used to decide which tweens compete. Value tweens never replace one
// another.
enum class Channel { Position, Anchored, Scale, Rotation, Alpha, Color, Value };
enum class Effect { To, Punch, Shake };
// Waiting lasts until Begin, even with no delay; Done is final, and the entry goes at the end of a
// StepTweens pass.
enum class Stage { Waiting, Running, Done };

// Everything about one tween, shared between the systems' list and its handles, so a handle can
// still change a tween that is already listed.
struct TweenState {
    Ref<Object> object;
    Channel channel = Channel::Value;
    int axes = kAllAxes;
    std::function<Vec4(Object&)> read;
    std::function<void(Object&, Vec4)> write;

    Effect effect = Effect::To;
    Vec4 given{};  // the target, or the offset when relative, or the punch or shake size
    Vec4 start{};
    Vec4 end{};
    bool relative = false;
    // Set when `start` was chosen beforehand, so that Begin does not overwrite it with the
    // object's present value.
    bool start_given = false;

    double seconds = kDefaultSeconds;
    // Units a second; above 0, Begin works out `seconds` from it.
    float speed = 0;
    float delay = 0;
    Ease ease = Ease::OutExpo;
    // A negative count runs without end.
    int cycles = 1;
    LoopMode loop = LoopMode::Restart;
    int vibrato = 10;
    float elasticity = 1;
    std::function<void()> done;

    Stage stage = Stage::Waiting;
    // Counts from the first step and includes the delay.
    double elapsed = 0;

    // Axes must match exactly: a new MoveX ends a running MoveX but leaves a running Move on both
    // axes alone. A tween still waiting is not replaced.
    bool Replaces(const TweenState& other) const {
        return channel != Channel::Value && other.channel == channel && other.axes == axes && other.object == object &&
               other.stage == Stage::Running;
    }
};

namespace {

// Takes the selected components from `value` and the rest from `current`: with axes 2, (1, 2, 3,
// 0) and (9, 9, 9, 9) give (1, 9, 3, 0).
Vec4 Masked(Vec4 current, Vec4 value, int axes) {
    for (int i = 0; i < 4; ++i) {
        if (axes & (1 << i)) current[i] = value[i];
    }
    return current;
}

// Unselected axes must not count, since Uniform fills them with the same number as the target.
float Distance(Vec4 from, Vec4 to, int axes) {
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
        if (axes & (1 << i)) sum += (to[i] - from[i]) * (to[i] - from[i]);
    }
    return std::sqrt(sum);
}

void Write(TweenState& tween, Object& object, Vec4 value) {
    // The value is read again at each write, so changes that others make to the unselected axes
    // survive.
    tween.write(object, Masked(tween.read(object), value, tween.axes));
}

// A swing that starts and ends at 0, shrinking linearly; the swings back are scaled by the elasticity.
float PunchWave(float t, int vibrato, float elasticity) {
    // `vibrato` counts the half swings. With 10, t = 0.05 gives 0.95 and t = 0.15 gives -0.85,
    // which an elasticity of 0.5 softens to -0.425.
    const float wave = std::sin(kPi * static_cast<float>(std::max(vibrato, 1)) * t) * (1 - t);
    return wave < 0 ? wave * Clamp01(elasticity) : wave;
}

Vec4 ValueAt(TweenState& tween, double active) {
    if (tween.effect != Effect::To) {
        // The remainder restarts the effect in each cycle. Advance finishes tweens of zero length
        // before calling this, so the division holds.
        const float t = Evaluate(tween.ease, static_cast<float>(std::fmod(active, tween.seconds) / tween.seconds));
        if (tween.effect == Effect::Punch)
            return tween.start + tween.given * PunchWave(t, tween.vibrato, tween.elasticity);
        std::uniform_real_distribution<float> unit(-1, 1);
        auto& random = World::Current().random();
        Vec4 offset{};
        // Each step draws a new offset from the world's random source, between -1 and 1 times the
        // strength, shrinking to nothing as t nears 1.
        for (int i = 0; i < 4; ++i) offset[i] = unit(random);
        return tween.start + offset * tween.given * (1 - t);
    }
    // Splits the time into whole cycles and a part from 0 to 1: 2.5 s of a 2 s tween is cycle 1 at
    // 0.25. Yoyo turns odd cycles round, giving 0.75, while Incremental starts this cycle one full
    // delta further on.
    const double cycle = std::floor(active / tween.seconds);
    float t = static_cast<float>(active / tween.seconds - cycle);
    const Vec4 delta = tween.end - tween.start;
    Vec4 base = tween.start;
    if (tween.loop == LoopMode::Yoyo && static_cast<long>(cycle) % 2 == 1) t = 1 - t;
    if (tween.loop == LoopMode::Incremental) base += delta * static_cast<float>(cycle);
    return base + delta * Evaluate(tween.ease, t);
}

// Where the tween comes to rest: punches, shakes and an even number of yoyo cycles end at the
// start. An incremental run from 0 to 10 over 3 cycles ends at 30. An endless tween that is
// completed counts as one cycle.
Vec4 FinalValue(const TweenState& tween) {
    if (tween.effect != Effect::To) return tween.start;
    const int cycles = std::max(tween.cycles, 1);
    if (tween.loop == LoopMode::Yoyo && cycles % 2 == 0) return tween.start;
    if (tween.loop == LoopMode::Incremental)
        return tween.start + (tween.end - tween.start) * static_cast<float>(cycles);
    return tween.end;
}

void Begin(TweenState& tween, Object& object, std::vector<std::shared_ptr<TweenState>>* others) {
    // The start is read here and not when the tween is made, so changes during the delay are taken
    // into account.
    if (!tween.start_given) tween.start = tween.read(object);
    if (tween.effect == Effect::To) tween.end = tween.relative ? tween.start + tween.given : tween.given;
    // Needs start and end, so it comes after them. From (0, 0) to (3, 4) at speed 10 takes 0.5 s;
    // a distance of 0 gives 0 s, and the tween finishes at once. Punches and shakes measure their
    // size instead.
    if (tween.speed > 0) {
        const float distance = tween.effect == Effect::To ? Distance(tween.start, tween.end, tween.axes)
                                                          : Distance(Vec4{}, tween.given, tween.axes);
        tween.seconds = distance / tween.speed;
    }
    if (others) {
        for (const auto& other : *others) {
            // Marked and not erased, because StepTweens may be walking this list by index. The
            // callback of the replaced tween does not run.
            if (other.get() != &tween && tween.Replaces(*other)) other->stage = Stage::Done;
        }
    }
    tween.stage = Stage::Running;
}

void Finish(TweenState& tween, Object& object) {
    Write(tween, object, FinalValue(tween));
    // Done is set before the callback, which therefore sees a finished tween. Moving the callback
    // out first drops the state's hold on it.
    tween.stage = Stage::Done;
    if (tween.done) {
        const auto done = std::move(tween.done);
        done();
    }
}

void Advance(TweenState& tween, double seconds, std::vector<std::shared_ptr<TweenState>>& tweens) {
    Object* object = tween.object.Get();
    // A tween whose object is gone ends without a last write or its callback.
    if (!object) {
        tween.stage = Stage::Done;
        return;
    }
    tween.elapsed += seconds;
    if (tween.stage == Stage::Waiting) {
        if (tween.elapsed + kTimeSlack < tween.delay) return;
        Begin(tween, *object, &tweens);
    }
    // Time beyond the delay is kept: a delay of 0.5 with 0.6 elapsed begins 0.1 s into the motion.
    const double active = std::max(0.0, tween.elapsed - tween.delay);
    const bool endless = tween.cycles < 0;
    // All cycles together set the end, so 3 cycles of 2 s finish at 6 s. Zero length finishes even
    // an endless tween.
    if (tween.seconds <= 0 || (!endless && active + kTimeSlack >= tween.seconds * tween.cycles)) {
        Finish(tween, *object);
        return;
    }
    Write(tween, *object, ValueAt(tween, active));
}

}  // namespace

void StepTweens(std::vector<std::shared_ptr<TweenState>>& tweens, double seconds) {
    // Tweens made by completions during this step join the next one.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the pointer, since a callback may add tweens and make the vector move its
        // storage.
        const auto tween = tweens[i];
        if (tween->stage == Stage::Done) continue;
        bool stepped = false;
        World::Guard(
            [&] {
                Advance(*tween, seconds, tweens);
                stepped = true;
            },
            "a tween");
        // Advance did not return normally, so the tween is ended instead of being tried again in
        // the next step.
        if (!stepped) tween->stage = Stage::Done;
    }
    // Erasing waits until the walk is over, which keeps the indices above valid.
    std::erase_if(tweens, [](const std::shared_ptr<TweenState>& tween) { return tween->stage == Stage::Done; });
}

}  // namespace animation

// The public side below uses the machinery above.
using namespace animation;

TweenHandle& TweenHandle::Over(float seconds) {
    state_->seconds = std::max(seconds, 0.0F);
    // A speed left from AtSpeed would make Begin overwrite these seconds.
    state_->speed = 0;
    return *this;
}

TweenHandle& TweenHandle::AtSpeed(float units_per_second) {
    if (units_per_second <= 0) throw std::invalid_argument("a tween's speed must be above 0");
    // Takes effect in Begin, so it has to be set before the tween starts running.
    state_->speed = units_per_second;
    return *this;
}

TweenHandle& TweenHandle::Delay(float seconds) {
    state_->delay = std::max(seconds, 0.0F);
    return *this;
}

TweenHandle& TweenHandle::With(Ease ease) {
    state_->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::Relative() {
    state_->relative = true;
    return *this;
}

TweenHandle& TweenHandle::From() {
    auto& tween = *state_;
    // A value tween cannot be read back, and a punch or shake has no target to swap with its
    // start.
    if (tween.effect != Effect::To || tween.channel == Channel::Value) {
        throw std::logic_error("only a tween to a value can be turned into a from-tween");
    }
    Object& object = *tween.object;
    const Vec4 now = tween.read(object);
    // Swaps the roles: with the object at x = 10, MoveX(4).From() jumps to 4 and runs back to 10.
    // After Relative() the 4 is an offset, so it runs from 14 to 10; Relative() must therefore
    // come first.
    const Vec4 start = tween.relative ? now + tween.given : Masked(now, tween.given, tween.axes);
    tween.relative = false;
    tween.given = now;
    return SetFrom(start, 4);
}

TweenHandle& TweenHandle::From(float start) {
    return SetFrom(Vec4(start, start, start, start), 1);
}

TweenHandle& TweenHandle::From(Vec2 start) {
    return SetFrom(Vec4(start, 0, 0), 2);
}

TweenHandle& TweenHandle::From(Vec3 start) {
    return SetFrom(Vec4(start, 0), 3);
}

TweenHandle& TweenHandle::From(Color start) {
    return SetFrom(Vec4(start.r, start.g, start.b, start.a), 4);
}

TweenHandle& TweenHandle::SetFrom(Vec4 start, int size) {
    auto& tween = *state_;
    Object& object = *tween.object;
    const Vec4 now = tween.read(object);
    // A single number names the one axis that the tween moves.
    if (size == 1) {
        for (int i = 0; i < 4; ++i) start[i] = (tween.axes & (1 << i)) ? start[i] : now[i];
    }
    tween.start = Masked(now, start, tween.axes);
    tween.start_given = true;
    // The start is written right away, so the object already shows it during a delay.
    Write(tween, object, tween.start);
    return *this;
}

TweenHandle& TweenHandle::Loop(int cycles, LoopMode mode) {
    // Negative counts all become -1, meaning endless, and 0 becomes a single cycle.
    state_->cycles = cycles < 0 ? -1 : std::max(cycles, 1);
    state_->loop = mode;
    return *this;
}

TweenHandle& TweenHandle::Then(std::function<void()> done) {
    auto& slot = state_->done;
    if (!slot) {
        slot = std::move(done);
    } else {
        // Callbacks add up and run in the order they were given.
        slot = [first = std::move(slot), second = std::move(done)] {
            first();
            second();
        };
    }
    return *this;
}

TweenHandle& TweenHandle::Then(Component& target, std::string method, Argument argument) {
    return Then([target = Ref<Component>(target), method = std::move(method), argument = std::move(argument)] {
        CallMethod(*target, method, argument);
    });
}

void TweenHandle::Complete() {
    if (!IsRunning()) return;
    auto& tween = *state_;
    Object* object = tween.object.Get();
    if (!object) {
        tween.stage = Stage::Done;
        return;
    }
    auto* systems = animation::Systems::Find();
    // A waiting tween has no end value yet, so Begin works it out before Finish writes it.
    if (tween.stage == Stage::Waiting) Begin(tween, *object, systems ? &systems->tweens : nullptr);
    Finish(tween, *object);
}

void TweenHandle::Kill() {
    // The object keeps its present value and the callback does not run.
    if (state_) state_->stage = Stage::Done;
}

bool TweenHandle::IsRunning() const {
    // Also true while the tween waits for its delay.
    return state_ && state_->stage != Stage::Done && state_->object;
}

namespace {

using Reader = std::function<Vec4(Object&)>;
using Writer = std::function<void(Object&, Vec4)>;

std::shared_ptr<TweenState> NewTween(Object& object, Channel channel, int axes, Vec4 target, Reader read, Writer write,
                                     Effect effect = Effect::To) {
    auto state = std::make_shared<TweenState>();
    state->object = &object;
    state->channel = channel;
    state->axes = axes;
    state->given = target;
    state->read = std::move(read);
    state->write = std::move(write);
    state->effect = effect;
    // Punches and shakes fade by themselves, so they run evenly unless With() sets another ease.
    if (effect != Effect::To) state->ease = Ease::Linear;
    // Listed before any chained call is made. Those calls still count, as Begin runs in a later
    // step or on Complete.
    animation::Systems::Get().tweens.push_back(state);
    return state;
}

// A value tween reports whole values: nothing is read back, and it starts from `from` when it begins.
template <class V>
std::shared_ptr<TweenState> NewValue(Object& object, Vec4 from, Vec4 to, std::function<void(V)> report,
                                     V (*convert)(Vec4)) {
    auto state = NewTween(
        object, Channel::Value, kAllAxes, to, [](Object&) { return Vec4{}; },
        [report = std::move(report), convert](Object&, Vec4 value) { report(convert(value)); });
    state->start = from;
    // Reading gives zeros here, so Begin must keep `from`.
    state->start_given = true;
    return state;
}

Vec4 FromVec3(Vec3 v) {
    return {v, 0};
}

Vec4 FromColor(Color c) {
    return {c.r, c.g, c.b, c.a};
}

Vec4 Uniform(float value) {
    return {value, value, value, value};
}

Vec4 ReadLocal(Object& object) {
    return FromVec3(object.transform().localPosition());
}

void WriteLocal(Object& object, Vec4 value) {
    object.transform().SetLocalPosition(Vec3(value));
}

Vec4 ReadWorld(Object& object) {
    // The world position has two components; the local z fills the third, and WriteWorld leaves z
    // alone.
    return {object.transform().position(), object.transform().localPosition().z, 0};
}

void WriteWorld(Object& object, Vec4 value) {
    object.transform().SetPosition(Vec2(value));
}

RectTransform& RectOf(Object& object) {
    auto* rect = dynamic_cast<RectTransform*>(&object.transform());
    if (!rect) throw std::logic_error("an anchored move needs a rectangle transform on [" + object.Path() + "]");
    return *rect;
}

Vec4 ReadAnchored(Object& object) {
    return {RectOf(object).anchoredPosition, 0, 0};
}

void WriteAnchored(Object& object, Vec4 value) {
    RectOf(object).anchoredPosition = Vec2(value);
}

Vec4 ReadScale(Object& object) {
    return FromVec3(object.transform().localScale());
}

void WriteScale(Object& object, Vec4 value) {
    object.transform().SetLocalScale(Vec3(value));
}

Vec4 ReadRotation(Object& object) {
    return FromVec3(object.transform().localEulerAngles());
}

void WriteRotation(Object& object, Vec4 value) {
    object.transform().SetLocalEulerAngles(Vec3(value));
}

Vec4 ReadAlpha(Object& object) {
    const auto* fadable = FindImplementation<Fadable>(object);
    // One number fills all four components, so it can be read from x. Without a Fadable the alpha
    // counts as 1.
    return Uniform(fadable ? fadable->CurrentAlpha() : 1);
}

void WriteAlpha(Object& object, Vec4 value) {
    if (auto* fadable = FindImplementation<Fadable>(object)) fadable->SetAlpha(value.x);
}

Vec4 ReadColor(Object& object) {
    const auto* tintable = FindImplementation<Tintable>(object);
    return FromColor(tintable ? tintable->CurrentColor() : kWhite);
}

void WriteColor(Object& object, Vec4 value) {
    if (auto* tintable = FindImplementation<Tintable>(object)) tintable->SetColor({value.r, value.g, value.b, value.a});
}

// What a tween kind drives: its channel and how to read and write it.
struct Access {
    Channel channel;
    Vec4 (*read)(Object&);
    void (*write)(Object&, Vec4);
};

// World and local moves share a channel, so either replaces the other when their axes match.
constexpr Access kWorld{Channel::Position, ReadWorld, WriteWorld};
constexpr Access kLocal{Channel::Position, ReadLocal, WriteLocal};
constexpr Access kAnchored{Channel::Anchored, ReadAnchored, WriteAnchored};
constexpr Access kScale{Channel::Scale, ReadScale, WriteScale};
constexpr Access kRotation{Channel::Rotation, ReadRotation, WriteRotation};
constexpr Access kAlpha{Channel::Alpha, ReadAlpha, WriteAlpha};
constexpr Access kColor{Channel::Color, ReadColor, WriteColor};

TweenHandle Make(Object& object, const Access& access, int axes, Vec4 target, Effect effect = Effect::To) {
    return TweenHandle(NewTween(object, access.channel, axes, target, access.read, access.write, effect));
}

TweenHandle MakePunch(Object& object, const Access& access, Vec3 punch, int vibrato, float elasticity) {
    auto handle = Make(object, access, kAxesXYZ, {punch, 0}, Effect::Punch);
    // Make has just appended this state, so it is the last one; no tween may be made between these
    // two lines.
    auto state = Systems::Get().tweens.back();
    state->vibrato = vibrato;
    state->elasticity = elasticity;
    return handle;
}

}  // namespace

TweenHandle Tweener::Move(Vec2 world) {
    return Make(*object_, kWorld, kAxesXY, {world, 0, 0});
}
TweenHandle Tweener::MoveX(float x) {
    return Make(*object_, kWorld, kAxisX, Uniform(x));
}
TweenHandle Tweener::MoveY(float y) {
    return Make(*object_, kWorld, kAxisY, Uniform(y));
}
TweenHandle Tweener::MoveLocal(Vec3 local) {
    return Make(*object_, kLocal, kAxesXYZ, FromVec3(local));
}
TweenHandle Tweener::MoveLocal(Vec2 local) {
    return Make(*object_, kLocal, kAxesXY, {local, 0, 0});
}
TweenHandle Tweener::MoveLocalX(float x) {
    return Make(*object_, kLocal, kAxisX, Uniform(x));
}
TweenHandle Tweener::MoveLocalY(float y) {
    return Make(*object_, kLocal, kAxisY, Uniform(y));
}
TweenHandle Tweener::MoveLocalZ(float z) {
    return Make(*object_, kLocal, kAxisZ, Uniform(z));
}
TweenHandle Tweener::MoveAnchored(Vec2 position) {
    // Called for its check alone: the error is raised here at the call and not later inside a
    // step.
    RectOf(*object_);
    return Make(*object_, kAnchored, kAxesXY, {position, 0, 0});
}
TweenHandle Tweener::MoveAnchoredX(float x) {
    RectOf(*object_);
    return Make(*object_, kAnchored, kAxisX, Uniform(x));
}
TweenHandle Tweener::MoveAnchoredY(float y) {
    RectOf(*object_);
    return Make(*object_, kAnchored, kAxisY, Uniform(y));
}
TweenHandle Tweener::Scale(Vec3 scale) {
    return Make(*object_, kScale, kAxesXYZ, FromVec3(scale));
}
TweenHandle Tweener::Scale(float scale) {
    return Scale(Vec3(scale));
}
TweenHandle Tweener::ScaleX(float x) {
    return Make(*object_, kScale, kAxisX, Uniform(x));
}
TweenHandle Tweener::ScaleY(float y) {
    return Make(*object_, kScale, kAxisY, Uniform(y));
}
TweenHandle Tweener::Rotate(Vec3 degrees) {
    return Make(*object_, kRotation, kAxesXYZ, FromVec3(degrees));
}
TweenHandle Tweener::RotateZ(float degrees) {
    return Make(*object_, kRotation, kAxisZ, Uniform(degrees));
}
TweenHandle Tweener::Fade(float alpha) {
    // Alpha uses one axis, so AtSpeed measures the change once and not four times.
    return Make(*object_, kAlpha, kAxisX, Uniform(alpha));
}
TweenHandle Tweener::Tint(Color color) {
    return Make(*object_, kColor, kAllAxes, FromColor(color));
}

TweenHandle Tweener::Value(float from, float to, std::function<void(float)> report) {
    // The numbers travel as a Vec4 like any other tween, and the lambda takes out the part to
    // report. Reports stop when the object dies.
    return TweenHandle(
        NewValue<float>(*object_, Uniform(from), Uniform(to), std::move(report), [](Vec4 v) { return v.x; }));
}
TweenHandle Tweener::Value(Vec2 from, Vec2 to, std::function<void(Vec2)> report) {
    return TweenHandle(
        NewValue<Vec2>(*object_, {from, 0, 0}, {to, 0, 0}, std::move(report), [](Vec4 v) { return Vec2(v); }));
}
TweenHandle Tweener::Value(Vec3 from, Vec3 to, std::function<void(Vec3)> report) {
    return TweenHandle(
        NewValue<Vec3>(*object_, FromVec3(from), FromVec3(to), std::move(report), [](Vec4 v) { return Vec3(v); }));
}
TweenHandle Tweener::Value(Color from, Color to, std::function<void(Color)> report) {
    return TweenHandle(NewValue<Color>(*object_, FromColor(from), FromColor(to), std::move(report), [](Vec4 v) {
        return Color{v.r, v.g, v.b, v.a};
    }));
}
TweenHandle Tweener::Value(float from, float to, Component& target, std::string method) {
    const auto* info = target.type().FindMethod(method);
    constexpr std::size_t kFloatArgument = 3;
    if (!info || info->argument != kFloatArgument) {
        log::Error("a value tween needs a method taking a float: no [" + method + "] on [" +
                   std::string(target.ClassName()) + "]");
        auto handle = Value(from, to, [](float) {});
        // The caller gets an ended handle, so chained calls still work while nothing is reported.
        handle.Kill();
        return handle;
    }
    return Value(from, to, [target = Ref<Component>(target), method = std::move(method)](float value) {
        CallMethod(*target, method, value);
    });
}

TweenHandle Tweener::PunchPosition(Vec3 punch, int vibrato, float elasticity) {
    return MakePunch(*object_, kLocal, punch, vibrato, elasticity);
}
TweenHandle Tweener::PunchScale(Vec3 punch, int vibrato, float elasticity) {
    return MakePunch(*object_, kScale, punch, vibrato, elasticity);
}
TweenHandle Tweener::PunchRotation(Vec3 punch, int vibrato, float elasticity) {
    return MakePunch(*object_, kRotation, punch, vibrato, elasticity);
}
TweenHandle Tweener::ShakePosition(Vec3 strength) {
    // The strength is set for each axis: (1, 0, 0) shakes along x alone.
    return Make(*object_, kLocal, kAxesXYZ, FromVec3(strength), Effect::Shake);
}
TweenHandle Tweener::ShakeScale(Vec3 strength) {
    return Make(*object_, kScale, kAxesXYZ, FromVec3(strength), Effect::Shake);
}
TweenHandle Tweener::ShakeRotation(Vec3 strength) {
    return Make(*object_, kRotation, kAxesXYZ, FromVec3(strength), Effect::Shake);
}

Tweener Tween(Object& object) {
    return Tweener(object);
}

Tweener Tween(Component& component) {
    return Tweener(component.object());
}

Tweener Tween(const Ref<Object>& object) {
    return Tweener(*object);
}

void StopTweens(Object& object, bool complete) {
    auto* systems = animation::Systems::Find();
    if (!systems) return;
    // Works on a copy, since a callback run by Complete may add tweens to the live list. Those new
    // ones are not stopped.
    const auto tweens = systems->tweens;
    for (const auto& tween : tweens) {
        if (tween->stage == Stage::Done || tween->object.Get() != &object) continue;
        TweenHandle handle(tween);
        if (complete) {
            handle.Complete();
        } else {
            handle.Kill();
        }
    }
}

bool IsTweening(const Object& object) {
    const auto* systems = animation::Systems::Find();
    if (!systems) return false;
    return std::any_of(systems->tweens.begin(), systems->tweens.end(), [&](const auto& tween) {
        // Waiting tweens count; ones marked Done but not yet erased do not.
        return tween->stage != Stage::Done && tween->object.Get() == &object;
    });
}

}  // namespace engine
