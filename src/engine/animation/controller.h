#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"

namespace engine::animation {

enum class ParameterKind { Trigger, Bool, Int, Float };

/// A value an animator's transitions test, with its default.
struct Parameter {
    std::string name;
    ParameterKind kind = ParameterKind::Trigger;
    float value = 0;  // bools and triggers 0 or 1, ints whole
};

/// A test on one parameter: a trigger or bool that is set, or a number compared with a threshold.
struct Condition {
    enum class Test { Set, Unset, Greater, Less, Equal, NotEqual };
    std::size_t parameter = 0;  // index into the controller's parameters
    Test test = Test::Set;
    float threshold = 0;

    bool Holds(float value) const;
};

/// A move from one state (or from any) to another once every condition holds and, with an exit time, once
/// the state's normalized time reaches it. `duration` seconds of crossfade blend the two states.
struct Transition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    float duration = 0;
    /// For transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
};

/// A state plays one clip (or none) at a speed, optionally times a float parameter.
struct State {
    std::string name;
    std::shared_ptr<const Clip> clip;
    float speed = 1;
    std::optional<std::size_t> speedParameter;

    float length() const { return clip ? clip->length : 0; }
    /// Whether the clip starts again at its end, as its wrap mode says; otherwise it holds its last pose.
    bool loops() const { return clip && (clip->wrap == WrapMode::Loop || clip->wrap == WrapMode::PingPong); }
};

/// The states, parameters and transitions that an `Animator` runs, loaded from a `.controller` file:
///
///     {"parameters": {"Disappear": "trigger", "Mirror": "bool", "Stage": "int", "Speed": {"float": 1}},
///      "default": "hidden",
///      "states": [{"name": "hidden", "clip": "Anim/button_hidden"},
///                 {"name": "roll", "clip": "Anim/pin_roll", "speedParameter": "Speed"},
///                 {"name": "appear", "clip": "Anim/button_appear", "speed": 2}],
///      "transitions": [
///        {"from": "hidden", "to": "appear", "when": [["SkipAppear"]]},
///        {"from": "appear", "to": "roll", "exitTime": 1, "duration": 0.2},
///        {"from": "any", "to": "hidden", "when": [["Disappear"], ["Stage", ">", 2], ["Mirror", false]]}]}
///
/// A parameter's kind is a word, or an object giving its default. A condition is [trigger], [bool, value] or
/// [number, operator, value] with the operators >, <, ==, !=. Transitions are tried in the order written,
/// those from any state first; `default` is the first state unless given. Unknown names are errors naming the
/// file and the place; what can be read still loads.
class Controller {
public:
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    std::optional<std::size_t> FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    /// Reads a controller; null (with the errors logged) when the text is no controller at all.
    static std::shared_ptr<Controller> Parse(std::string_view path, std::string_view text);
};

void AddControllerLoader();

}  // namespace engine::animation
