#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine::physics {

/// A flat shape in world space: the area of an outline, rounded by `radius`. One point is a circle, two a
/// capsule, three or more a polygon (convex or not, either winding). Every collider becomes one of these.
struct Shape {
    std::vector<Vec2> points;
    float radius = 0;
    /// The upright box around the rounded shape; `Update` sets it.
    Rect bounds;

    /// Recomputes `bounds` from the points and the radius.
    void Update();
    bool HasArea() const { return points.size() >= 3; }
};

/// True when the two shapes touch or overlap.
bool Overlaps(const Shape& a, const Shape& b);

/// True when the point lies inside the shape or on its edge.
bool Contains(const Shape& shape, Vec2 point);

/// The distance along a ray from `origin` (direction of length 1) at which it first meets the shape, within
/// `distance`; 0 when the origin is inside. Nothing when it misses.
std::optional<float> CastRay(const Shape& shape, Vec2 origin, Vec2 direction, float distance);

}  // namespace engine::physics
