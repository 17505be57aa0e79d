/*
 * Reads a state machine from JSON and answers the questions asked of it at run time: whether a
 * condition holds and where a named state or parameter sits. Parse drives a Reader that fills the
 * controller section by section, turning names into indexes as it goes. The order therefore
 * matters: parameters come before states and conditions that name them, and states before
 * transitions and the default. Bad entries are logged and dropped or left at their defaults, and a
 * controller with no usable state is refused as a whole.
 */
#include "engine/animation/controller.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine::animation {
namespace {

// Reserved as a transition's "from": there it means any state, even if a state has this name.
constexpr std::string_view kAnyState = "any";

constexpr auto kKinds = std::to_array<std::pair<std::string_view, ParameterKind>>({{"trigger", ParameterKind::Trigger},
                                                                                   {"bool", ParameterKind::Bool},
                                                                                   {"int", ParameterKind::Int},
                                                                                   {"float", ParameterKind::Float}});

constexpr auto kOperators =
    std::to_array<std::pair<std::string_view, Condition::Test>>({{">", Condition::Test::Greater},
                                                                 {"<", Condition::Test::Less},
                                                                 {"==", Condition::Test::Equal},
                                                                 {"!=", Condition::Test::NotEqual}});

// Gives nothing for a name not in the table, leaving the error message to the caller, who knows
// the place.
template <class T, std::size_t N>
std::optional<T> Lookup(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view name) {
    for (const auto& [key, value] : table) {
        if (key == name) return value;
    }
    return std::nullopt;
}

// Holds a reference to the controller it fills, so it must not outlive it. Error places use
// positions in the file, which differ from the controller's indexes once an entry has been
// dropped.
class Reader {
public:
    Reader(std::string_view path, Controller& controller) : path_(path), controller_(controller) {}

    void Error(const std::string& place, const std::string& what) const {
        log::Error("controller [" + path_ + "] " + place + ": " + what);
    }

    void Parameters(const Json& data) {
        // Parameters are optional: a missing section arrives as null and is passed over without an
        // error.
        if (!data.is_object()) return;
        for (const auto& [name, value] : data.items()) {
            Parameter parameter{name};
            std::optional<ParameterKind> kind;
            // Two forms are accepted: "float" names just the kind, while {"float": 1.5} also gives
            // a starting value.
            if (value.is_string()) {
                kind = Lookup(kKinds, value.get<std::string>());
            } else if (value.is_object() && value.size() == 1) {
                kind = Lookup(kKinds, value.begin().key());
                const Json& given = value.begin().value();
                // Values of the different kinds share one numeric field, so true is stored as 1
                // and false as 0. Anything else leaves the default value.
                if (given.is_boolean()) parameter.value = given.get<bool>() ? 1 : 0;
                if (given.is_number()) parameter.value = given.get<float>();
            }
            // Also reached by values of neither form, such as a bare number, as `kind` is then
            // still empty.
            if (!kind) {
                Error("parameters." + name, "a kind is trigger, bool, int or float, not " + value.dump());
                continue;
            }
            parameter.kind = *kind;
            controller_.parameters.push_back(std::move(parameter));
        }
    }

    void States(const Json& data) {
        if (!data.is_array() || data.empty()) {
            Error("states", "a controller needs a list of states");
            return;
        }
        for (std::size_t i = 0; i < data.size(); ++i) {
            const Json& item = data[i];
            const std::string place = "states[" + std::to_string(i) + "]";
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
                Error(place, "a state is {\"name\", \"clip\"}");
                continue;
            }
            State state{item["name"].get<std::string>()};
            if (const auto clip = item.value("clip", std::string()); !clip.empty()) {
                state.clip = Resources::Load<Clip>(clip);
                // The state is kept without its clip, so transitions and the default can still
                // refer to it by name.
                if (!state.clip) Error(place, "missing or broken clip [" + clip + "]");
            }
            state.speed = item.value("speed", 1.0F);
            if (const auto speed = item.value("speedParameter", std::string()); !speed.empty()) {
                // Looks among parameters already read, which is why Parse reads them first. A
                // wrong name is logged and leaves the state without a speed parameter.
                state.speedParameter = Numeric(speed, place + ".speedParameter");
            }
            controller_.states.push_back(std::move(state));
        }
    }

    void Transitions(const Json& data) {
        if (!data.is_array()) return;
        for (std::size_t i = 0; i < data.size(); ++i) {
            const Json& item = data[i];
            const std::string place = "transitions[" + std::to_string(i) + "]";
            Transition transition;
            // A transition with any faulty part is dropped whole; ReadTransition has logged why.
            if (!item.is_object() || !ReadTransition(item, transition, place)) continue;
            controller_.transitions.push_back(std::move(transition));
        }
        // Transitions from any state are tried first; otherwise in the order written.
        std::stable_partition(controller_.transitions.begin(), controller_.transitions.end(),
                              [](const Transition& t) { return t.from == Transition::kAnyState; });
    }

    void Default(const Json& data) {
        if (data.is_null()) return;
        // Anything but a text counts as not found, and the error then leaves the default state as
        // it was.
        const int found = data.is_string() ? controller_.FindState(data.get<std::string>()) : -1;
        if (found < 0) {
            Error("default", "no state " + data.dump());
            return;
        }
        controller_.defaultState = found;
    }

private:
    std::optional<std::size_t> Numeric(const std::string& name, const std::string& place) const {
        const auto index = controller_.FindParameter(name);
        // A missing parameter stands in as a trigger, so the empty index is not read; the test
        // below refuses both cases.
        const auto kind = index ? controller_.parameters[*index].kind : ParameterKind::Trigger;
        if (!index || kind == ParameterKind::Trigger || kind == ParameterKind::Bool) {
            Error(place, "no int or float parameter [" + name + "]");
            return std::nullopt;
        }
        return index;
    }

    bool ReadTransition(const Json& item, Transition& transition, const std::string& place) const {
        const auto from = item.value("from", std::string(kAnyState));
        // Leaving out "from" means the same as writing "any".
        transition.from = from == kAnyState ? Transition::kAnyState : controller_.FindState(from);
        transition.to = controller_.FindState(item.value("to", std::string()));
        // FindState gives -1 for an unknown name; the name is compared too, so that "any" passes
        // whatever number represents it.
        if (transition.from == -1 && from != kAnyState) {
            Error(place, "no state [" + from + "] to leave");
            return false;
        }
        if (transition.to < 0) {
            Error(place, "no state " + item.value("to", Json()).dump() + " to go to");
            return false;
        }
        if (const auto exit = item.find("exitTime"); exit != item.end() && exit->is_number()) {
            transition.exitTime = exit->get<float>();
        }
        // A negative duration counts as 0.
        transition.duration = std::max(item.value("duration", 0.0F), 0.0F);
        transition.canTransitionToSelf = item.value("canTransitionToSelf", false);
        const auto when = item.find("when");
        // A transition without "when" is valid and has an empty list of conditions.
        if (when == item.end()) return true;
        if (!when->is_array()) {
            Error(place + ".when", "conditions are a list");
            return false;
        }
        for (std::size_t i = 0; i < when->size(); ++i) {
            Condition condition;
            // One bad condition refuses the whole transition; dropping just the condition would
            // let the transition go more easily than the file says.
            if (!ReadCondition((*when)[i], condition, place + ".when[" + std::to_string(i) + "]")) return false;
            transition.conditions.push_back(condition);
        }
        return true;
    }

    bool ReadCondition(const Json& item, Condition& condition, const std::string& place) const {
        if (!item.is_array() || item.empty() || !item[0].is_string()) {
            Error(place, "a condition is [trigger], [bool, value] or [number, operator, value]");
            return false;
        }
        const auto name = item[0].get<std::string>();
        const auto index = controller_.FindParameter(name);
        if (!index) {
            Error(place, "no parameter [" + name + "]");
            return false;
        }
        condition.parameter = *index;
        const auto kind = controller_.parameters[*index].kind;
        // A trigger stands alone in its list and leaves the condition's test at its default.
        if (kind == ParameterKind::Trigger && item.size() == 1) return true;
        if (kind == ParameterKind::Bool && item.size() == 2 && item[1].is_boolean()) {
            // The value wanted is folded into the test, so a condition on a bool needs no
            // threshold: ["open", false] becomes Unset.
            condition.test = item[1].get<bool>() ? Condition::Test::Set : Condition::Test::Unset;
            return true;
        }
        const bool numeric = kind == ParameterKind::Int || kind == ParameterKind::Float;
        // For example ["speed", ">", 0.5] gives Greater with threshold 0.5. An unknown operator
        // falls through to the error below.
        if (numeric && item.size() == 3 && item[1].is_string() && item[2].is_number()) {
            const auto test = Lookup(kOperators, item[1].get<std::string>());
            if (test) {
                condition.test = *test;
                condition.threshold = item[2].get<float>();
                return true;
            }
        }
        Error(place, "a condition on [" + name + "] does not fit its kind: " + item.dump());
        return false;
    }

    std::string path_;
    Controller& controller_;
};

}  // namespace

// Set and Unset ignore the threshold. Equal and NotEqual compare exactly, with no tolerance, so a
// float built up in small steps may miss its threshold.
bool Condition::Holds(float value) const {
    switch (test) {
        case Test::Set:
            return value != 0;
        case Test::Unset:
            return value == 0;
        case Test::Greater:
            return value > threshold;
        case Test::Less:
            return value < threshold;
        case Test::Equal:
            return value == threshold;
        case Test::NotEqual:
            return value != threshold;
    }
    return false;
}

// The first match wins, so of two parameters with one name the later cannot be found. Conditions
// and states store the index, so the list must not be reordered after reading.
std::optional<std::size_t> Controller::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return i;
    }
    return std::nullopt;
}

// Returns -1 when no state has the name, which callers test before using it as an index. Of states
// sharing a name, the first is found.
int Controller::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<Controller> Controller::Parse(std::string_view path, std::string_view text) {
    auto controller = std::make_shared<Controller>();
    Reader reader(path, *controller);
    const Json data = Json::parse(text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        reader.Error("", "not a JSON object");
        return nullptr;
    }
    // A missing section is passed on as null, and each reader decides whether that is an error: it
    // is for states, not for the others.
    reader.Parameters(data.value("parameters", Json()));
    reader.States(data.value("states", Json()));
    // Stops before the default is read, since without states there is nothing for it to point to.
    // One usable state is enough to go on.
    if (controller->states.empty()) return nullptr;
    reader.Transitions(data.value("transitions", Json()));
    reader.Default(data.value("default", Json()));
    return controller;
}

void AddControllerLoader() {
    Resources::AddLoader<Controller>(".controller", [](std::string_view path, const Bytes& bytes) {
        // Views the bytes in place without copying; a null result from Parse is handed on to
        // Resources as it is.
        return Controller::Parse(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    });
}

}  // namespace engine::animation
