/*
 * Answers ray, point and circle queries by testing every collider in the world's `Simulation` that
 * passes the layer mask. Each shape is rebuilt from its transform as it stands, so a query sees
 * moves made since the last step. Point and circle queries share `Touching`, and `Raycast` takes
 * the first of `RaycastAll`.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/simulation.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine::physics {
namespace {

// Mask 5 lets in layers 0 and 2, and -1 all 32. The range check comes first because shifting by a
// negative count or by 32 is undefined.
bool InMask(const Collider2D& collider, int layer_mask) {
    const int layer = collider.object().layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layer_mask) >> layer & 1U) != 0;
}

// `visit` returns false to end the walk early.
template <class F>
void ForEachCollider(int layer_mask, F&& visit) {
    // Nothing here calls game code, so the list cannot change during the walk.
    for (auto* collider : World::Current().Extension<Simulation>().colliders()) {
        if (InMask(*collider, layer_mask) && !visit(*collider)) return;
    }
}

// Results come in the simulation's list order, so with `first_only` the collider found need not be
// the nearest.
std::vector<Collider2D*> Touching(const Shape& probe, int layer_mask, bool first_only) {
    std::vector<Collider2D*> found;
    ForEachCollider(layer_mask, [&](Collider2D& collider) {
        if (!Overlaps(collider.WorldShape(), probe)) return true;
        found.push_back(&collider);
        return !first_only;
    });
    return found;
}

// A point query is a circle of radius 0; negative radii are raised to that.
Shape Circle(Vec2 center, float radius) {
    Shape shape{{center}, std::max(0.0F, radius), {}};
    shape.Update();
    return shape;
}

}  // namespace

std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance, int layer_mask) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    if (length <= 0 || distance < 0) return hits;
    // With a unit direction, `distance` and the hit's `t` are world lengths: direction (0, 2) with
    // distance 5 reaches 5 units, not 10.
    const Vec2 unit = direction / length;
    ForEachCollider(layer_mask, [&](Collider2D& collider) {
        if (const auto t = CastRay(collider.WorldShape(), origin, unit, distance)) {
            hits.push_back({collider, origin + unit * *t, *t});
        }
        return true;
    });
    // Stable, so hits at equal distance keep list order and `Raycast` picks the earlier one.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, int layer_mask) {
    auto hits = RaycastAll(origin, direction, distance, layer_mask);
    return hits.empty() ? RaycastHit{} : hits.front();
}

Collider2D* OverlapPoint(Vec2 point, int layer_mask) {
    const auto found = Touching(Circle(point, 0), layer_mask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layer_mask) {
    return Touching(Circle(point, 0), layer_mask, false);
}

Collider2D* OverlapCircle(Vec2 center, float radius, int layer_mask) {
    const auto found = Touching(Circle(center, radius), layer_mask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layer_mask) {
    return Touching(Circle(center, radius), layer_mask, false);
}

void RegisterTypes() {
    Registry::Add<Collider2D>("Collider2D");
    Registry::Add<BoxCollider2D>("BoxCollider2D");
    Registry::Add<CircleCollider2D>("CircleCollider2D");
    Registry::Add<CapsuleCollider2D>("CapsuleCollider2D");
    Registry::Add<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace engine::physics
