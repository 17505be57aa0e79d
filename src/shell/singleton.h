#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace ZeluCore {

/// The rule of the framework's services, for their creation step: the first copy becomes `instance` and outlives
/// scene loads; a later copy destroys its own object and answers false.
template <class T>
bool ClaimSingleton(T*& instance, T& self) {
    if (instance && instance != &self) {
        engine::Destroy(self.object());
        return false;
    }
    instance = &self;
    if (!self.object().parent()) engine::World::Current().scenes().KeepAcrossLoads(self.object());
    return true;
}

/// For the destruction step: the slot is emptied when it holds this copy.
template <class T>
void ReleaseSingleton(T*& instance, T& self) {
    if (instance == &self) instance = nullptr;
}

}  // namespace ZeluCore
