/*
 * Hands a component's questions to its object and its switching and routines to the current world.
 * The component holds just its own enabled flag; whether it is active also depends on the object's
 * ancestors and scene.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"

#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void Component::Describe(Type<Component>& type) {
    type.Field("enabled", &Self::enabled_);
}

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::name() const {
    return object_->name();
}

std::string_view Component::ClassName() const {
    return type_->name;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // With no world, or an inactive object, just the flag changes and no step runs.
    if (!World::Exists() || !object_->activeInHierarchy()) return;
    if (enabled) {
        World::Current().Enable(*this);
    } else {
        World::Current().Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    // A component being destroyed counts as inactive, so StartRoutine refuses it and returns an
    // empty handle.
    return enabled_ && !destroying_ && object_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    auto& world = World::Current();
    if (!IsActiveAndEnabled()) {
        log::Error("A routine can't start on " + name() + ", which is not active");
        return {};
    }
    return world.routines().Start(*this, std::move(routine), world.frame(), world.time());
}

void Component::StopRoutine(const RoutineHandle& handle) {
    World::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    World::Current().routines().StopAll(*this);
}

}  // namespace engine
