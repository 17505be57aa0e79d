#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace engine {

class Object;
class Transform;
class TypeInfo;
template <class T>
class Type;

/// The base of every component. The engine calls the On* steps at fixed moments of the frame:
/// - `OnCreated` once, when the object is first active in a scene (instantiation, scene load or activation);
/// - `OnEnabled` / `OnDisabled` each time the component starts or stops being active and enabled;
/// - `OnStart` once, in the first frame after creation, before that frame's updates;
/// - `OnUpdate` every frame while active and enabled;
/// - `OnAppPause(true/false)` when the app is paused and resumed; `OnAppQuit` when the user quits;
/// - `OnDestroyed` once, when the component or its object is destroyed, if it was created.
/// Components are made by the engine (`Object::Add`, scenes, templates), never with `new`.
class Component : public Referable {
public:
    using Self = Component;
    static void Describe(Type<Component>& type);

    Object& object() const { return *object_; }
    Transform& transform() const;
    /// The name of its object.
    const std::string& name() const;
    /// The class name it was registered under.
    std::string_view ClassName() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Starts a routine hosted here: its first step runs inside this call. It ends silently when this component
    /// is disabled or destroyed. The handle stops it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Subscribes to an event for as long as this component lives.
    template <class... Args, class F>
    void Listen(Event<Args...>& event, F&& handler) {
        const auto id = event.Add(std::forward<F>(handler));
        subscriptions_.push_back(event.Remover(id));
    }

protected:
    Component() = default;

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    /// A component that leaves this one as it is is not called again after its first frame: most have nothing to
    /// do each frame, and a crowd of them would cost every frame a call each. An override does not call it.
    virtual void OnUpdate() { updates_unneeded_ = true; }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}

private:
    friend class Object;
    friend class World;
    friend class Registry;
    friend class Copier;

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnabled has run without a matching OnDisabled
    bool destroying_ = false;
    bool listed_ = false;            // in the world's list of live components
    bool updating_ = false;          // in its shorter list of those whose updates are still called
    bool updates_unneeded_ = false;  // its OnUpdate is the empty one above
    std::vector<std::function<void()>> subscriptions_;
};

/// The base to derive a component from: `class Whisk : public engine::Extends<Whisk, Component>`. It gives
/// `Self` and `Super` for `Describe`, which lists only the class's own fields and methods; the engine adds those
/// of its bases.
template <class Derived, class Base>
class Extends : public Base {
public:
    using Self = Derived;
    using Super = Base;
};

}  // namespace engine

// Describing a component needs the registry; every file that defines one has it this way.
#include "engine/scene/registry.h"
