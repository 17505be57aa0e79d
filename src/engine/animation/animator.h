#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/controller.h"
#include "engine/animation/systems.h"
#include "engine/scene/component.h"

namespace engine::animation {

/// Runs a controller's states on its object and the object's descendants, in the animation step of each frame:
/// it plays the current state's clip (firing its frame events as `Animation` does), then takes the first
/// transition whose conditions hold, consuming the triggers it tested. Only one transition is taken a frame.
/// The state starts with the default one when the component is first enabled and is kept while disabled.
///
/// Fields: `controller` (a `.controller` resource), `speed` (multiplies every state's speed).
class Animator : public Extends<Animator, Component>, public Player {
public:
    static void Describe(Type<Animator>& type);

    std::shared_ptr<const Controller> controller;
    float speed = 1;

    /// A trigger stays set until a transition consumes it or it is reset. Unknown names, and names of
    /// another kind, are logged errors.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    /// Jumps to a state at once, at a normalized time, with no crossfade; an unknown name is a logged error.
    void Play(std::string_view state, float normalizedTime = 0);
    /// The current state: the one being faded into during a crossfade.
    bool IsInState(std::string_view state) const;
    /// Empty without a controller.
    std::string_view currentStateName() const;
    /// Time in the current state over its clip's length: past 1 after one pass, growing while it loops.
    float normalizedTime() const;
    /// Whether a crossfade is under way.
    bool IsInTransition() const { return previous_.has_value(); }

protected:
    void OnEnabled() override;

private:
    struct Playing {
        int state = 0;
        double time = 0;
        bool atStart = true;  // events exactly at `time` are still due
    };

    void Advance(double seconds) override;
    bool Start();
    float StateSpeed(int state) const;
    /// The first transition that may go now, having moved the current state from `before` to its time now.
    const Transition* Ready(double before) const;
    void Enter(int state, double time, float duration);
    std::optional<std::size_t> Find(std::string_view name, ParameterKind kind, bool log = true) const;
    void SetTriggerNamed(std::string name) { SetTrigger(name); }
    void ResetTriggerNamed(std::string name) { ResetTrigger(name); }
    void PlayNamed(std::string name) { Play(name); }

    std::shared_ptr<const Controller> started_;  // the controller the values below belong to
    std::vector<float> values_;
    Playing current_;
    std::optional<Playing> previous_;  // fading out
    float fade_ = 0;                   // seconds of the crossfade passed
    float fadeDuration_ = 0;
};

}  // namespace engine::animation

namespace engine {
using animation::Animator;
}
