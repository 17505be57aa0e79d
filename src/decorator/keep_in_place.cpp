/*
 * Works out new local values for a transform so that a pivot point, or the object's own place and
 * size, stays fixed in the world.
 */
#include "decorator/keep_in_place.h"

#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace BackgroundMaker::GeneralUtils {

void ScaleFromPivot(engine::Transform& target, engine::Vec3 newScale, engine::Vec2 pivot) {
    const engine::Vec2 local_pivot = target.PointInParent(pivot);
    const float current = target.localScale().y;
    // A current scale of 0 has no ratio, so the position is then left as it is.
    const float ratio = current == 0 ? 1 : newScale.y / current;
    const engine::Vec3 position = target.localPosition();
    // With the pivot at 2, the position at 5 and the scale going from 1 to 2, the result is 2 + 3
    // * 2 = 8.
    const engine::Vec2 moved = local_pivot + (engine::Vec2(position) - local_pivot) * ratio;
    target.SetLocalPosition(engine::Vec3(moved, position.z));
    target.SetLocalScale(newScale);
}

void SetParentKeepingWorld(engine::Object& object, engine::Object* parent) {
    auto& transform = object.transform();
    // Both world values must be read before SetParent, as they depend on the old parent.
    const engine::Vec2 world_position = transform.position();
    const engine::Vec2 world_scale = transform.lossyScale();
    object.SetParent(parent);
    const engine::Vec2 parent_scale = transform.parent() ? transform.parent()->lossyScale() : engine::Vec2{1, 1};
    const auto safe = [](float value) { return value == 0 ? 1.0F : value; };
    transform.SetLocalPosition(engine::Vec3(transform.PointInParent(world_position), 0));
    // A world scale of 2 under a parent of 4 becomes 0.5; a parent scale of 0 divides as 1.
    transform.SetLocalScale({world_scale.x / safe(parent_scale.x), world_scale.y / safe(parent_scale.y), 1});
}

}  // namespace BackgroundMaker::GeneralUtils
