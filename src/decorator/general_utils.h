#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Camera;
class Object;
class Transform;
}  // namespace engine

/// Small helpers of the decorator: the camera's view, scaling about a point, moving between parents, a wobble.
namespace BackgroundMaker::GeneralUtils {

/// The world rectangle an orthographic camera shows on the current screen.
engine::Rect GetBounds(const engine::Camera& camera);

/// Scales `target` to `newScale` so that the world point `pivot` keeps its place. Only y decides the ratio: every
/// caller scales evenly.
void ScaleFromPivot(engine::Transform& target, engine::Vec3 newScale, engine::Vec2 pivot);

/// Moves `object` under `parent` (null: its scene's root) so that it stays where it is on screen. Items neither
/// turn nor mirror through their transforms, so position and an even scale say all.
void SetParentKeepingWorld(engine::Object& object, engine::Object* parent);

/// A swing about z: to +angle, to -angle and back, in `time` seconds, its direction drawn at random; then `done`.
void AnimateRotate(engine::Object& object, std::function<void()> done, float delay, float angle, float time);

/// The finger's point in the world of the camera; the screen's pixels are counted from the bottom left.
engine::Vec2 ScreenToWorld(const engine::Camera& camera, engine::Vec2 screen);

/// How many fingers touch the screen now.
int TouchCount();

}  // namespace BackgroundMaker::GeneralUtils

namespace BackgroundMaker::GeneralUtils {
/// The screen positions (pixels from the bottom left) of the fingers down now, lowest finger first.
std::vector<engine::Vec2> TouchPositions();
}  // namespace BackgroundMaker::GeneralUtils
