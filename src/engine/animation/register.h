#pragma once

namespace engine::animation {

/// Registers this module's components (Animation, Animator) and its loaders (.clip, .controller). Called once
/// by whoever sets up the world, before scenes that use them load.
void RegisterTypes();

}  // namespace engine::animation
