#pragma once

#include "engine/core/math.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

/// Changing an item's scale or parent while it stays where the child sees it.
namespace BackgroundMaker::GeneralUtils {

/// Scales `target` to `newScale` so that the world point `pivot` keeps its place. Only y decides the ratio: every
/// caller scales evenly.
void ScaleFromPivot(engine::Transform& target, engine::Vec3 newScale, engine::Vec2 pivot);

/// Moves `object` under `parent` (null: its scene's root) so that it stays where it is on screen. Items neither
/// turn nor mirror through their transforms, so position and an even scale say all.
void SetParentKeepingWorld(engine::Object& object, engine::Object* parent);

}  // namespace BackgroundMaker::GeneralUtils
