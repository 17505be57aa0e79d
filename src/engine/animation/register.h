#pragma once

namespace engine::animation {

/// Registers this module's components (clips, animators, particles, trails), its loaders (.clip, .controller)
/// and the properties clips may name. Called once by whoever sets up the world, after the interface's
/// registration (its particles are interface graphics) and before scenes that use them load.
void RegisterTypes();

}  // namespace engine::animation
