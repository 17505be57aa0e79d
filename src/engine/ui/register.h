#pragma once

namespace engine::ui {

/// Registers the interface's and the world's drawing classes and the picture loader. Called once per world.
void RegisterTypes();

}  // namespace engine::ui
