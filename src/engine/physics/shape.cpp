/*
 * Answers overlap, containment and ray queries by reducing shapes to edges swept by a radius.
 * Overlaps and Contains first reject by bounds, then ask whether a point lies inside an outline,
 * and last compare squared edge distances with the radius. CastRay settles an origin inside
 * through Contains, then keeps the nearest hit over the edges. Bounds must be current, so Update
 * has to follow a change of points or radius before a query.
 */
#include "engine/physics/shape.h"

#include <limits>

namespace engine::physics {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Projects p onto the line and clamps to the ends. For p (3,4), a (0,0), b (2,0), t is 6/4,
// clamped to 1, and the result is 1 + 16 = 17. An edge of no length takes t = 0, which avoids
// dividing by zero and measures to a.
float DistanceSqToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length_sq = glm::dot(ab, ab);
    const float t = length_sq > 0 ? Clamp01(glm::dot(p - a, ab) / length_sq) : 0.0F;
    const Vec2 d = p - (a + ab * t);
    return glm::dot(d, d);
}

// True only for a proper crossing: an end on the other segment, or segments on one line, give a
// zero product and so false. SegmentDistanceSq finds those touches through its end distances.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(b - a, c - a);
    const float d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c);
    const float d4 = Cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

float SegmentDistanceSq(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    if (SegmentsCross(a, b, c, d)) return 0;
    // Segments that do not cross are nearest at an end of one of them, so four end distances
    // suffice.
    return std::min(std::min(DistanceSqToSegment(a, c, d), DistanceSqToSegment(b, c, d)),
                    std::min(DistanceSqToSegment(c, a, b), DistanceSqToSegment(d, a, b)));
}

// The edges of a shape: a point is one edge of no length, two points one edge, more a closed outline.
std::size_t EdgeCount(const Shape& shape) {
    return shape.points.size() <= 2 ? 1 : shape.points.size();
}

// The shape must have a point; the callers rule out an empty one first.
std::pair<Vec2, Vec2> Edge(const Shape& shape, std::size_t index) {
    const auto& p = shape.points;
    if (p.size() == 1) return {p[0], p[0]};
    return {p[index], p[(index + 1) % p.size()]};
}

// Crossing count: holds for either winding and for outlines that are not convex.
bool InsideOutline(const std::vector<Vec2>& outline, Vec2 point) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[j];
        // Counting an end at exactly point.y as below gives a shared corner to its edges
        // consistently, and skips level edges, whose b.y - a.y would be zero.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

float DistanceSqToBoundary(const Shape& shape, Vec2 point) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < EdgeCount(shape); ++i) {
        const auto [a, b] = Edge(shape, i);
        best = std::min(best, DistanceSqToSegment(point, a, b));
    }
    return best;
}

// Where a ray meets a circle from outside, as a distance along it.
std::optional<float> RayCircle(Vec2 origin, Vec2 direction, Vec2 center, float radius) {
    const Vec2 to = origin - center;
    const float b = glm::dot(to, direction);
    const float c = glm::dot(to, to) - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant < 0) return std::nullopt;
    // The nearer root of t² + 2bt + c = 0, which holds only for a direction of length 1. From
    // (0,0) along (1,0) to a circle at (5,0) of radius 1, b is -5, c is 24 and t is 4.
    const float t = -b - std::sqrt(discriminant);
    if (t < 0) return std::nullopt;
    return t;
}

std::optional<float> RaySegment(Vec2 origin, Vec2 direction, Vec2 a, Vec2 b) {
    const Vec2 edge = b - a;
    const float denominator = Cross(direction, edge);
    // A ray parallel to the edge, or an edge of no length, has no single meeting point.
    if (std::abs(denominator) < 1e-12F) return std::nullopt;
    const Vec2 to = a - origin;
    const float t = Cross(to, edge) / denominator;
    const float u = Cross(to, direction) / denominator;
    if (t < 0 || u < 0 || u > 1) return std::nullopt;
    return t;
}

}  // namespace

void Shape::Update() {
    if (points.empty()) {
        bounds = {};
        return;
    }
    Vec2 low = points[0];
    Vec2 high = points[0];
    for (const Vec2 p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    bounds = Rect::Between(low - Vec2(radius), high + Vec2(radius));
}

bool Overlaps(const Shape& a, const Shape& b) {
    if (a.points.empty() || b.points.empty()) return false;
    if (!a.bounds.Overlaps(b.bounds)) return false;
    // One corner is enough: an outline wholly inside has all its corners inside, and one partly
    // inside crosses an edge, which the loop below finds.
    if (a.HasArea() && InsideOutline(a.points, b.points[0])) return true;
    if (b.HasArea() && InsideOutline(b.points, a.points[0])) return true;
    const float reach = a.radius + b.radius;
    const float reach_sq = reach * reach;
    for (std::size_t i = 0; i < EdgeCount(a); ++i) {
        const auto [p, q] = Edge(a, i);
        for (std::size_t j = 0; j < EdgeCount(b); ++j) {
            const auto [r, s] = Edge(b, j);
            if (SegmentDistanceSq(p, q, r, s) <= reach_sq) return true;
        }
    }
    return false;
}

bool Contains(const Shape& shape, Vec2 point) {
    if (shape.points.empty() || !shape.bounds.Contains(point)) return false;
    if (shape.HasArea() && InsideOutline(shape.points, point)) return true;
    return DistanceSqToBoundary(shape, point) <= shape.radius * shape.radius;
}

std::optional<float> CastRay(const Shape& shape, Vec2 origin, Vec2 direction, float distance) {
    if (shape.points.empty()) return std::nullopt;
    // Must come before the edges: from inside, they would yield the way out or nothing.
    if (Contains(shape, origin)) return 0.0F;
    std::optional<float> best;
    const auto take = [&](std::optional<float> t) {
        if (t && *t <= distance && (!best || *t < *best)) best = t;
    };
    for (std::size_t i = 0; i < EdgeCount(shape); ++i) {
        const auto [a, b] = Edge(shape, i);
        if (shape.radius <= 0) {
            take(RaySegment(origin, direction, a, b));
            continue;
        }
        // The edge swept by the radius: two caps and two sides.
        take(RayCircle(origin, direction, a, shape.radius));
        take(RayCircle(origin, direction, b, shape.radius));
        const Vec2 along = b - a;
        const float length = glm::length(along);
        // A circle has no sides, and the division below needs a length.
        if (length <= 0) continue;
        const Vec2 normal = Vec2(-along.y, along.x) * (shape.radius / length);
        // On a polygon one of the two sides lies within the shape; a ray from outside meets the
        // outer boundary first, so the extra hit never wins.
        take(RaySegment(origin, direction, a + normal, b + normal));
        take(RaySegment(origin, direction, a - normal, b - normal));
    }
    return best;
}

}  // namespace engine::physics
