/*
 * Holds the longer operations of the rectangle and the affine map.
 */
#include "engine/core/math.h"

#include <glm/common.hpp>

namespace engine {

Vec2 Rect::Normalize(Vec2 point) const {
    // A side of length 0 gives 0 instead of a division by zero.
    const auto along = [](float offset, float length) { return length == 0 ? 0 : Clamp01(offset / length); };
    return {along(point.x - min.x, size.x), along(point.y - min.y, size.y)};
}

bool Rect::Contains(Vec2 point) const {
    // The low edges belong to the rectangle and the high ones don't, so a point on the side two
    // neighbours share is in only one.
    return point.x >= min.x && point.y >= min.y && point.x < Max().x && point.y < Max().y;
}

bool Rect::Overlaps(const Rect& other) const {
    return min.x < other.Max().x && other.min.x < Max().x && min.y < other.Max().y && other.min.y < Max().y;
}

Rect Rect::Union(const Rect& other) const {
    return Between(glm::min(min, other.min), glm::max(Max(), other.Max()));
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float cos = std::cos(Radians(degrees));
    const float sin = std::sin(Radians(degrees));
    return {Vec2{cos, sin} * scale.x, Vec2{-sin, cos} * scale.y, position};
}

Rect Affine::Bounds(const Rect& rect) const {
    // A 2 by 1 rectangle turned by 90 degrees gets a box |0| + |-1| = 1 wide and |2| + |0| = 2
    // high.
    return Rect::Around(Point(rect.Center()), glm::abs(x * rect.size.x) + glm::abs(y * rect.size.y));
}

Affine Affine::Inverse() const {
    const float determinant = Determinant();
    // Besides 0 this turns away subnormal, infinite and NaN determinants.
    if (!std::isnormal(determinant)) return {{0, 0}, {0, 0}, {0, 0}};
    Affine inverse{Vec2{y.y, -x.y} / determinant, Vec2{-y.x, x.x} / determinant, {0, 0}};
    inverse.origin = -inverse.Vector(origin);
    return inverse;
}

}  // namespace engine
