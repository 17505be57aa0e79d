#pragma once

#include "engine/core/math.h"

namespace engine {
class Camera;
}

/// The decorator's room seen through its camera on the current screen.
namespace BackgroundMaker::GeneralUtils {

/// The world rectangle an orthographic camera shows on the current screen.
engine::Rect GetBounds(const engine::Camera& camera);

/// The finger's point in the world of the camera; the screen's pixels are counted from the bottom left.
engine::Vec2 ScreenToWorld(const engine::Camera& camera, engine::Vec2 screen);

}  // namespace BackgroundMaker::GeneralUtils
