#pragma once

#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/ref.h"

/// Trigger colliders and the queries over them. There are no dynamics: colliders follow their transforms and
/// report overlaps (see collider.h). Queries see colliders as their transforms stand at the call, triggers
/// included; a layer mask has bit n set for objects on layer n.
namespace engine::physics {

inline constexpr int kAllLayers = -1;
inline constexpr float kNoLimit = std::numeric_limits<float>::infinity();

struct RaycastHit {
    Ref<Collider2D> collider;
    /// Where the ray meets the collider, in world space; the origin when it starts inside.
    Vec2 point{};
    /// Along the ray, in world units.
    float distance = 0;

    explicit operator bool() const { return static_cast<bool>(collider); }
};

/// The nearest collider on the ray within `distance`, or an empty hit. `direction` need not have length 1; a zero
/// direction hits nothing.
RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance = kNoLimit, int layer_mask = kAllLayers);
/// Every collider on the ray, nearest first.
std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance = kNoLimit, int layer_mask = kAllLayers);
/// The first collider, in the order they were enabled, that holds the point; null when none does.
Collider2D* OverlapPoint(Vec2 point, int layer_mask = kAllLayers);
std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layer_mask = kAllLayers);
/// The first collider touching the circle; null when none does.
Collider2D* OverlapCircle(Vec2 center, float radius, int layer_mask = kAllLayers);
std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layer_mask = kAllLayers);

/// Registers the collider classes by name: BoxCollider2D, CircleCollider2D, CapsuleCollider2D, PolygonCollider2D.
void RegisterTypes();

}  // namespace engine::physics
