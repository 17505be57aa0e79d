#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/simulation.h"
#include "engine/scene/codec.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::physics {
namespace {

std::uint64_t last_serial = 0;

void SetPoints(Shape& shape, std::initializer_list<Vec2> points) {
    shape.points.assign(points.begin(), points.end());
}

}  // namespace

void Collider2D::Describe(Type<Collider2D>& type) {
    type.Field("offset", &Self::offset).Field("isTrigger", &Self::isTrigger);
}

Collider2D::Collider2D() : serial_(++last_serial) {}

const Shape& Collider2D::WorldShape() {
    Build(transform().WorldMatrix(), shape_);
    shape_.Update();
    return shape_;
}

bool Collider2D::MayHaveMoved() {
    // Taken into one shape that every collider shares, which stays in the cache: a still crowd of colliders then
    // reads only what it compares.
    static Shape local;
    Build({}, local);
    const std::uint64_t moves = Transform::Moves();
    if (!stepped_under_rect_ && stepped_moves_ == moves && stepped_local_.Is(local)) return false;
    stepped_local_.Take(local);
    stepped_moves_ = moves;
    stepped_under_rect_ = false;
    for (const Transform* at = &transform(); at && !stepped_under_rect_; at = at->parent()) {
        stepped_under_rect_ = CachedCast<const RectTransform>(at) != nullptr;
    }
    return true;
}

bool Collider2D::OwnShape::Is(const Shape& shape) const {
    if (shape.radius != radius || shape.points.size() != count) return false;
    const Vec2* kept = count <= kInPlace ? in_place.data() : more.data();
    return std::equal(shape.points.begin(), shape.points.end(), kept);
}

void Collider2D::OwnShape::Take(const Shape& shape) {
    radius = shape.radius;
    count = shape.points.size();
    if (count <= kInPlace) {
        std::copy(shape.points.begin(), shape.points.end(), in_place.begin());
        more.clear();
    } else {
        more.assign(shape.points.begin(), shape.points.end());
    }
}

void Collider2D::OnEnabled() {
    World::Current().Extension<Simulation>().Add(*this);
}

void Collider2D::OnDisabled() {
    World::Current().Extension<Simulation>().Remove(*this);
}

void BoxCollider2D::Describe(Type<BoxCollider2D>& type) {
    type.Field("size", &Self::size);
}

void BoxCollider2D::Build(const Affine& world, Shape& shape) const {
    const Vec2 half = size * 0.5F;
    SetPoints(shape, {world.Point(offset + Vec2(-half.x, -half.y)), world.Point(offset + Vec2(half.x, -half.y)),
                      world.Point(offset + Vec2(half.x, half.y)), world.Point(offset + Vec2(-half.x, half.y))});
    shape.radius = 0;
}

void CircleCollider2D::Describe(Type<CircleCollider2D>& type) {
    type.Field("radius", &Self::radius);
}

void CircleCollider2D::Build(const Affine& world, Shape& shape) const {
    SetPoints(shape, {world.Point(offset)});
    shape.radius = radius * std::max(glm::length(world.x), glm::length(world.y));
}

void CapsuleCollider2D::Describe(Type<CapsuleCollider2D>& type) {
    type.Field("size", &Self::size).Field("direction", &Self::direction);
}

void CapsuleCollider2D::Build(const Affine& world, Shape& shape) const {
    const bool vertical = direction == CapsuleDirection::Vertical;
    const float radius = (vertical ? size.x : size.y) * 0.5F;
    const float half = std::max(0.0F, (vertical ? size.y : size.x) * 0.5F - radius);
    const Vec2 along = vertical ? Vec2(0, half) : Vec2(half, 0);
    if (half > 0) {
        SetPoints(shape, {world.Point(offset - along), world.Point(offset + along)});
    } else {
        SetPoints(shape, {world.Point(offset)});
    }
    shape.radius = std::abs(radius) * glm::length(vertical ? world.x : world.y);
}

void PolygonCollider2D::Describe(Type<PolygonCollider2D>& type) {
    type.Field("points", &Self::points);
}

void PolygonCollider2D::Build(const Affine& world, Shape& shape) const {
    shape.points.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) shape.points[i] = world.Point(offset + points[i]);
    shape.radius = 0;
}

}  // namespace engine::physics
