/*
 * Runs a state machine over the controller's states, with blending between two of them. Start ties
 * the parameter values to the present controller and resets everything when another one is set;
 * the setters, Play and Advance all call it first. Setters only write values, and Advance reads
 * them: it moves time, takes at most one ready transition, applies the pose and fires events last.
 * Values are floats addressed by the parameter's index in the controller.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace engine::animation {
namespace {

std::string_view KindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Trigger:
            return "trigger";
        case ParameterKind::Bool:
            return "bool";
        case ParameterKind::Int:
            return "int";
        case ParameterKind::Float:
            return "float";
    }
    return "";
}

// Whether the normalized time reached the exit time in a step from `before` to `now`: a looping state
// reaches an exit time under 1 once in every loop, anything else once for good.
bool Reached(double before, double now, float exit, bool loops) {
    // With exit 0.75, a loop going from 1.70 to 1.80 compares floor(1.05) with floor(0.95), so it
    // is reached; from 1.80 to 1.90 both are 1 and it is not.
    if (loops && exit < 1) return std::floor(now - exit + kTimeSlack) > std::floor(before - exit + kTimeSlack);
    // Stays true in later steps, so a condition met after the exit time still lets the transition
    // go.
    return now >= exit - kTimeSlack;
}

}  // namespace

void Animator::Describe(Type<Animator>& type) {
    type.Field("controller", &Self::controller)
        .Field("speed", &Self::speed)
        .Method("SetTrigger", &Self::SetTriggerNamed)
        .Method("ResetTrigger", &Self::ResetTriggerNamed)
        .Method("Play", &Self::PlayNamed);
}

bool Animator::Start() {
    // Nothing is reset while the controller is the same, so values set before the component is
    // enabled survive.
    if (controller == started_) return controller != nullptr;
    started_ = controller;
    values_.clear();
    previous_.reset();
    current_ = {};
    if (!controller) return false;
    for (const auto& parameter : controller->parameters) values_.push_back(parameter.value);
    current_.state = controller->defaultState;
    return true;
}

void Animator::OnEnabled() {
    Systems::Get().AddPlayer(*this);
    Start();
}

std::optional<std::size_t> Animator::Find(std::string_view name, ParameterKind kind, bool log) const {
    if (!controller) {
        if (log) log::Error("Animator on [" + object().Path() + "] has no controller");
        return std::nullopt;
    }
    const auto index = controller->FindParameter(name);
    if (index && controller->parameters[*index].kind == kind) return index;
    if (log) {
        log::Error("Animator on [" + object().Path() + "] has no " + std::string(KindName(kind)) + " parameter [" +
                   std::string(name) + "]");
    }
    return std::nullopt;
}

void Animator::SetTrigger(std::string_view name) {
    if (!Start()) return;
    if (const auto index = Find(name, ParameterKind::Trigger)) values_[*index] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (!Start()) return;
    if (const auto index = Find(name, ParameterKind::Trigger)) values_[*index] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (!Start()) return;
    if (const auto index = Find(name, ParameterKind::Bool)) values_[*index] = value ? 1 : 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (!Start()) return;
    if (const auto index = Find(name, ParameterKind::Int)) values_[*index] = static_cast<float>(value);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (!Start()) return;
    if (const auto index = Find(name, ParameterKind::Float)) values_[*index] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const auto index = Find(name, ParameterKind::Float);
    if (!index) return 0;
    // This const method cannot call Start, so with a controller not yet started it reads the
    // parameter's initial value instead of values_, which may belong to another controller.
    return started_ == controller ? values_[*index] : controller->parameters[*index].value;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!Start()) {
        log::Error("Animator on [" + object().Path() + "] has no controller");
        return;
    }
    const int index = controller->FindState(state);
    if (index < 0) {
        log::Error("Animator on [" + object().Path() + "] has no state [" + std::string(state) + "]");
        return;
    }
    // A duration of 0 cuts straight over and ends any crossfade. A fraction of 0.5 in a 2 s state
    // starts it at 1 s.
    Enter(index, static_cast<double>(normalizedTime) * controller->states[index].length(), 0);
    Systems::Get().AddPlayer(*this);
}

std::string_view Animator::currentStateName() const {
    if (!controller) return {};
    const int state = started_ == controller ? current_.state : controller->defaultState;
    return controller->states[state].name;
}

bool Animator::IsInState(std::string_view state) const {
    return controller && currentStateName() == state;
}

float Animator::normalizedTime() const {
    if (!controller || started_ != controller) return 0;
    const float length = controller->states[current_.state].length();
    return length > 0 ? static_cast<float>(current_.time / length) : 1;
}

float Animator::StateSpeed(int state) const {
    const State& info = controller->states[state];
    const float factor = info.speedParameter ? values_[*info.speedParameter] : 1;
    return info.speed * factor * speed;
}

const Transition* Animator::Ready(double before) const {
    const State& state = controller->states[current_.state];
    const double length = state.length();
    for (const auto& transition : controller->transitions) {
        const bool any = transition.from == Transition::kAnyState;
        if (!any && transition.from != current_.state) continue;
        if (any && transition.to == current_.state && !transition.canTransitionToSelf) continue;
        if (transition.exitTime) {
            // A state of no length counts as played through, going from 0 to 1 in the step, so an
            // exit time of up to 1 is reached at once.
            const double now = length > 0 ? current_.time / length : 1;
            const double then = length > 0 ? before / length : 0;
            if (!Reached(then, now, *transition.exitTime, state.loops())) continue;
        }
        // All conditions must hold together, and an empty list holds, so a transition with only an
        // exit time goes when that is reached. The first match in the controller's order wins.
        const bool holds = std::all_of(transition.conditions.begin(), transition.conditions.end(),
                                       [&](const Condition& c) { return c.Holds(values_[c.parameter]); });
        if (holds) return &transition;
    }
    return nullptr;
}

void Animator::Enter(int state, double time, float duration) {
    // Blending needs a clip to blend from. The copy is made before current_ is overwritten, and it
    // replaces an older outgoing state, so no more than two are ever blended.
    if (duration > 0 && controller->states[current_.state].clip) {
        previous_ = current_;
        fade_ = 0;
        fadeDuration_ = duration;
    } else {
        previous_.reset();
    }
    current_ = {state, time, true};
}

void Animator::Advance(double seconds) {
    if (!Start()) return;
    std::vector<DueEvent> due;
    const auto advance = [&](Playing& playing) {
        const State& state = controller->states[playing.state];
        const double to = playing.time + seconds * std::max(StateSpeed(playing.state), 0.0F);
        if (state.clip) {
            // A state that does not loop is clamped whatever the clip's own wrap says, while its
            // time goes on past the length, which lets exit times above 1 be reached.
            const WrapMode wrap = state.loops() ? state.clip->wrap : WrapMode::ClampForever;
            for (const auto* event : PassedEvents(*state.clip, wrap, playing.time, to, playing.atStart)) {
                due.push_back({state.clip, event});
            }
        }
        playing.time = to;
        playing.atStart = false;
    };
    const double before = current_.time;
    advance(current_);
    if (previous_) {
        advance(*previous_);
        fade_ += static_cast<float>(seconds) * std::max(speed, 0.0F);
        if (fade_ >= fadeDuration_ - kTimeSlack) previous_.reset();
    }
    if (const auto* transition = Ready(before)) {
        for (const auto& condition : transition->conditions) {
            // Triggers are used up only by the transition taken; others stay set for a later
            // frame.
            if (controller->parameters[condition.parameter].kind == ParameterKind::Trigger) {
                values_[condition.parameter] = 0;
            }
        }
        Enter(transition->to, 0, transition->duration);
    }

    Pose pose;
    // For a fade of 0.25 s, 0.1 s in gives 0.4 to the new state and 0.6 to the old. The division
    // is never by 0, as previous_ is set only with a duration above 0.
    const float weight = previous_ ? fade_ / fadeDuration_ : 1;
    const auto sample = [&](const Playing& playing, float share) {
        const State& state = controller->states[playing.state];
        if (!state.clip) return;
        const WrapMode wrap = state.loops() ? state.clip->wrap : WrapMode::ClampForever;
        pose.Add(*state.clip, object(), state.clip->LocalTime(playing.time, wrap), share);
    };
    if (previous_) sample(*previous_, 1 - weight);
    // Right after Enter starts a crossfade the weight is 0; the lower limit keeps the new state in
    // the pose with a small share.
    sample(current_, std::max(weight, 1e-3F));
    pose.Apply();
    FireAll(due, *this);
}

}  // namespace engine::animation
