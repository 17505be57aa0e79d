/*
 * Reads, copies and runs calls that scene data binds to component methods by name. Reading happens
 * in two steps: the target and method texts are stored at once, while the method lookup and the
 * argument wait in the ReadContext until references are resolved. Invoke looks the method up again
 * by name on each run, through the same FindTarget as the deferred check. CallMethod is the direct
 * way in for code that already holds a component.
 */
#include "engine/scene/bound_event.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/scene/codec.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct Target {
    Component* component = nullptr;
    const MethodInfo* method = nullptr;
};

// Returns the first component that fits the class, if one is given, and has the method; a
// component of the right class without the method is passed over. The pointers are borrowed from
// the object and its type description, and method is null when nothing fits.
Target FindTarget(const Object& object, std::string_view component, std::string_view method) {
    const TypeInfo* wanted = component.empty() ? nullptr : Registry::Find(component);
    // An unknown class name must end the search here: below, a null wanted means that any class
    // will do.
    if (!component.empty() && !wanted) return {};
    for (const auto& candidate : object.components()) {
        if (wanted && !candidate->type().IsA(*wanted)) continue;
        if (const auto* info = candidate->type().FindMethod(method)) return {candidate.get(), info};
    }
    return {};
}

// Splits at the last dot: "Manager.OnTapPlay" gives "Manager" and "OnTapPlay". Without a dot the
// class is empty, which makes FindTarget look through all components.
std::pair<std::string, std::string> SplitMethod(const std::string& text) {
    const auto dot = text.rfind('.');
    if (dot == std::string::npos) return {{}, text};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

// The kind is the index of the alternative in Argument, numbered as in detail::ArgumentIndex. A
// value of the wrong type is reported by ReadValue and leaves the zero or empty default, so the
// stored argument still has the kind the method takes.
bool ReadArgument(Argument& to, std::size_t kind, const Json* value, ReadContext& context) {
    if (kind == 0) {
        if (value) context.Error("the method takes no argument");
        to = std::monostate{};
        return value == nullptr;
    }
    if (!value) {
        context.Error("the method needs an argument");
        return false;
    }
    switch (kind) {
        case 1: {
            bool b = false;
            ReadValue(b, *value, context);
            to = b;
            break;
        }
        case 2: {
            int i = 0;
            ReadValue(i, *value, context);
            to = i;
            break;
        }
        case 3: {
            float f = 0;
            ReadValue(f, *value, context);
            to = f;
            break;
        }
        case 4: {
            std::string s;
            ReadValue(s, *value, context);
            to = s;
            break;
        }
        default:
            context.Error("an object argument is not written in scene data");
            return false;
    }
    return true;
}

}  // namespace

void BoundEvent::Invoke() const {
    // Works on a copy, since a called method may change the list while the loop is running.
    const auto snapshot = calls;
    for (const auto& call : snapshot) {
        Object* target = call.target.Get();
        if (!target) continue;
        const Target found = FindTarget(*target, call.component, call.method);
        if (!found.method) {
            log::Error("No method [" + call.method + "] on " + target->Path());
            continue;
        }
        World::Guard([&] { found.method->call(*found.component, call.argument); }, "a bound call");
    }
    listeners();
}

void ReadValue(BoundEvent& to, const Json& value, ReadContext& context) {
    // Anything but a list is reported and leaves the existing calls as they were.
    if (!json::IsArray(value)) {
        context.Error("a bound event is a list of calls, not " + json::Dump(value));
        return;
    }
    // The list gets its full length before the loop because the deferred checks below hold
    // references to its elements. Growing it later, or moving the event before those checks have
    // run, would leave them dangling.
    to.calls.assign(json::Size(value), {});
    for (std::size_t i = 0; i < to.calls.size(); ++i) {
        ReadContext::Place place(context, "[" + std::to_string(i) + "]");
        const Json& entry = json::At(value, i);
        const Json* target = json::Member(entry, "target");
        const Json* method = json::Member(entry, "method");
        if (!target || !method || !json::IsString(*method)) {
            context.Error("a call needs a target and a method");
            continue;
        }
        for (const auto& [key, member] : json::Members(entry)) {
            if (key != "target" && key != "method" && key != "argument") context.Error("unknown key [" + key + "]");
        }
        BoundCall& call = to.calls[i];
        std::tie(call.component, call.method) = SplitMethod(json::Text(*method));
        ReadValue(call.target, *target, context);
        // The method and its argument can be checked once the target is known.
        const Json* argument = json::Member(entry, "argument");
        // The check runs later, so it carries its own copy of the argument rather than a pointer
        // into the JSON. An empty optional means that no argument was written.
        std::optional<Json> argument_copy;
        if (argument) argument_copy = *argument;
        // The target's own lookup was deferred by ReadValue a few lines up, and this check relies
        // on running after it.
        context.Defer([&call, argument_copy, &context](const ReadContext::Resolver&) {
            Object* object = call.target.Get();
            if (!object) return;  // already reported
            const Target found = FindTarget(*object, call.component, call.method);
            if (!found.method) {
                context.Error("no method [" + call.method + "] on [" + object->Path() + "]");
                return;
            }
            ReadArgument(call.argument, found.method->argument, argument_copy ? &*argument_copy : nullptr, context);
        });
    }
}

void CopyValue(const BoundEvent& from, BoundEvent& to, CopyContext& context) {
    to.calls = from.calls;
    // Each target is mapped in place, so that the copy refers to what the CopyContext maps it to.
    // The listeners added by code are not copied.
    for (auto& call : to.calls) CopyValue(call.target, call.target, context);
}

bool CallMethod(Component& component, std::string_view method, const Argument& argument) {
    const auto* info = component.type().FindMethod(method);
    if (!info) {
        log::Error("No method [" + std::string(method) + "] on " + component.object().Path());
        return false;
    }
    // The kinds must match exactly, with no conversion: an int argument (index 2) is refused by a
    // method that takes a float (index 3).
    if (info->argument != argument.index()) {
        log::Error("The method [" + std::string(method) + "] takes another argument");
        return false;
    }
    World::Guard([&] { info->call(component, argument); }, "a method call");
    return true;
}

}  // namespace engine
