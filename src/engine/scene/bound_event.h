#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/registry.h"

namespace engine {

/// One call of a bound event: a method of a component of the target object, with its argument.
struct BoundCall {
    Ref<Object> target;
    /// The class whose method is meant; empty for the first component that has it.
    std::string component;
    std::string method;
    Argument argument;
};

/// What a button, a toggle, a component's event or an animation's frame event calls: the calls written in the
/// scene, in order, then the listeners added by code. Calls reach inactive targets, and a call may raise the
/// same event again. Scene data: [{"target": "Canvas/Manager", "method": "Manager.OnTapPlay", "argument": 3}].
class BoundEvent {
public:
    std::vector<BoundCall> calls;
    Event<> listeners;

    void Invoke() const;
    bool empty() const { return calls.empty() && !listeners.HasHandlers(); }
};

void ReadValue(BoundEvent& to, const Json& value, ReadContext& context);
void CopyValue(const BoundEvent& from, BoundEvent& to, CopyContext& context);

/// Calls a described method by name on a component, checking the argument's kind. False when the component has
/// no such method or the argument does not fit (both logged).
bool CallMethod(Component& component, std::string_view method, const Argument& argument);

}  // namespace engine
