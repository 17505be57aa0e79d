/*
 * Sends each child off in a random direction once, when the object starts, with a move, a turn and
 * a late fade. Radius and lifetime must be set before then.
 */
#include "kitchen/eating/crumbs_burst.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace kitchen {

void CrumbsBurst::Describe(engine::Type<CrumbsBurst>& type) {
    type.Field("radius", &Self::radius).Field("lifetime", &Self::lifetime);
}

void CrumbsBurst::OnStart() {
    auto& world = engine::World::Current();
    for (const auto& child : object().children()) {
        const float angle = world.RandomRange(0.0F, 2 * engine::kPi);
        // With radius 60 the reach is 30 to 60, and the end's y is lowered by 0.4 of that, 12 to
        // 24.
        const float reach = radius * world.RandomRange(0.5F, 1.0F);
        const engine::Vec3 start = child->transform().localPosition();
        const engine::Vec3 end(start.x + std::cos(angle) * reach, start.y + std::sin(angle) * reach - reach * 0.4F,
                               start.z);
        engine::Tween(*child).MoveLocal(end).Over(lifetime).With(engine::Ease::OutCubic);
        engine::Tween(*child).RotateZ(world.RandomRange(-180.0F, 180.0F)).Over(lifetime).With(engine::Ease::Linear);
        // The fade waits out the first half: with lifetime 0.6 it starts at 0.3 and ends with the
        // move.
        engine::Tween(*child).Fade(0).Over(lifetime * 0.5F).Delay(lifetime * 0.5F).With(engine::Ease::Linear);
    }
}

}  // namespace kitchen
