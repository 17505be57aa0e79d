/*
 * Converts between screen, world and parent-local coordinates, and changes transforms without a
 * visible jump. Screen size and random numbers come from the current World, so one must exist
 * before those calls. Fingers are followed in two separate ways: TouchCount asks the UI event
 * system, while TouchPositions reads the Touches extension, which an input-phase system keeps up
 * to date from platform events.
 */
#include "decorator/general_utils.h"

#include <map>

#include "engine/animation/tween.h"
#include "engine/graphics/camera.h"
#include "engine/platform/event.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer.h"

namespace BackgroundMaker::GeneralUtils {

engine::Rect GetBounds(const engine::Camera& camera) {
    return camera.ViewRect(engine::World::Current().screenSize());
}

void ScaleFromPivot(engine::Transform& target, engine::Vec3 newScale, engine::Vec2 pivot) {
    engine::Vec2 local_pivot = pivot;
    // The position changed below is local to the parent, so the pivot has to be brought into the
    // same space first.
    if (auto* parent = target.parent()) local_pivot = parent->WorldMatrix().Inverse().Point(pivot);
    const float current = target.localScale().y;
    const float ratio = current == 0 ? 1 : newScale.y / current;
    const engine::Vec3 position = target.localPosition();
    // With the pivot at y 5, the position at y 1 and a scale going from 1 to 0.5, the ratio is 0.5
    // and y becomes 5 + (1 - 5) * 0.5 = 3. A current scale of 0 gives ratio 1, so the position
    // stays.
    const engine::Vec2 moved = local_pivot + (engine::Vec2(position) - local_pivot) * ratio;
    target.SetLocalPosition(engine::Vec3(moved, position.z));
    target.SetLocalScale(newScale);
}

void SetParentKeepingWorld(engine::Object& object, engine::Object* parent) {
    auto& transform = object.transform();
    // World values are read before SetParent, which changes what they are computed from. A world
    // scale of 0.5 under a parent scaled by 2 becomes a local 0.25.
    const engine::Vec2 world_position = transform.position();
    const engine::Vec2 world_scale = transform.lossyScale();
    object.SetParent(parent);
    engine::Vec2 parent_scale{1, 1};
    engine::Vec2 local_position = world_position;
    if (auto* above = transform.parent()) {
        parent_scale = above->lossyScale();
        local_position = above->WorldMatrix().Inverse().Point(world_position);
    }
    const auto safe = [](float value) { return value == 0 ? 1.0F : value; };
    transform.SetLocalPosition(engine::Vec3(local_position, 0));
    transform.SetLocalScale({world_scale.x / safe(parent_scale.x), world_scale.y / safe(parent_scale.y), 1});
}

void AnimateRotate(engine::Object& object, std::function<void()> done, float delay, float angle, float time) {
    auto& world = engine::World::Current();
    if (world.RandomRange(0, 2) == 0) angle = -angle;
    const float base = object.transform().localEulerAngles().z;
    // A quarter, a half and a quarter of the time keep one speed, since the middle leg covers
    // twice the angle. The Ref lets the chain stop if the object has gone, and done is then not
    // called.
    engine::Ref<engine::Object> target(&object);
    engine::Tween(object)
        .RotateZ(base + angle)
        .Over(time / 4)
        .Delay(delay)
        .With(engine::Ease::Linear)
        .Then([target, base, angle, time, done = std::move(done)] {
            if (!target) return;
            engine::Tween(*target)
                .RotateZ(base - angle)
                .Over(time / 2)
                .With(engine::Ease::Linear)
                .Then([target, base, time, done] {
                    if (!target) return;
                    engine::Tween(*target).RotateZ(base).Over(time / 4).With(engine::Ease::Linear).Then([done] {
                        if (done) done();
                    });
                });
        });
}

engine::Vec2 ScreenToWorld(const engine::Camera& camera, engine::Vec2 screen) {
    return camera.ScreenToWorld(screen, engine::World::Current().screenSize());
}

int TouchCount() {
    auto* events = engine::ui::EventSystem::Current();
    return events ? events->PointerCount() : 0;
}

}  // namespace BackgroundMaker::GeneralUtils

namespace BackgroundMaker::GeneralUtils {
namespace {

// Follows every finger from the phone's events, which the pointer system does not share.
struct Touches {
    explicit Touches(engine::World& world) {
        world.AddSystem(engine::Phase::Input, [this, &world] {
            const float height = world.screenSize().y;
            for (const auto& event : world.input().events()) {
                using engine::platform::EventKind;
                // Platform y is counted from the top: on a screen 1000 high, an event at y 100 is
                // stored as 900.
                const engine::Vec2 at{event.position.x, height - event.position.y};
                if (event.kind == EventKind::PointerDown || event.kind == EventKind::PointerMove) {
                    down[event.finger] = at;
                } else if (event.kind == EventKind::PointerUp) {
                    down.erase(event.finger);
                }
            }
        });
    }
    std::map<int, engine::Vec2> down;
};

}  // namespace

std::vector<engine::Vec2> TouchPositions() {
    std::vector<engine::Vec2> positions;
    for (const auto& [finger, at] : engine::World::Current().Extension<Touches>().down) positions.push_back(at);
    return positions;
}

}  // namespace BackgroundMaker::GeneralUtils
