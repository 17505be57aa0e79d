/*
 * Turns each kind of collider into a world-space shape, a set of points with a radius around them,
 * and keeps enabled colliders listed in the world's `Simulation`. `WorldShape` has the subclass's
 * `Build` write the shape from the current world matrix, then updates it. `MayHaveMoved` tells
 * cheaply whether that work may give a new result.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/simulation.h"
#include "engine/scene/codec.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::physics {
namespace {

std::uint64_t last_serial = 0;

void TakePoints(Shape& shape, std::initializer_list<Vec2> points) {
    shape.points.assign(points.begin(), points.end());
}

}  // namespace

void Collider2D::Describe(Type<Collider2D>& type) {
    type.Field("offset", &Self::offset_).Field("isTrigger", &Self::isTrigger);
}

Collider2D::Collider2D() : serial_(++last_serial) {}

// Rebuilt on each call into the same member, so the returned reference shows the newest shape, not
// a snapshot.
const Shape& Collider2D::WorldShape() {
    Build(transform().WorldMatrix(), shape_);
    shape_.Update();
    return shape_;
}

// The move count is shared by all transforms: with 7 stored and 7 now, nothing moved; at 8
// something did, perhaps another object. The call stores the count, so asking again at once gives
// false, unless the collider or an ancestor has a `RectTransform`, when it is true each time.
bool Collider2D::MayHaveMoved() {
    const std::uint64_t moves = Transform::Moves();
    if (!stepped_under_rect_ && stepped_moves_ == moves) return false;
    stepped_moves_ = moves;
    stepped_under_rect_ = false;
    for (const Transform* at = &transform(); at && !stepped_under_rect_; at = at->parent()) {
        stepped_under_rect_ = CachedCast<const RectTransform>(at) != nullptr;
    }
    return true;
}

void Collider2D::OnEnabled() {
    World::Current().Extension<Simulation>().Add(*this);
}

void Collider2D::OnDisabled() {
    World::Current().Extension<Simulation>().Remove(*this);
}

void BoxCollider2D::Describe(Type<BoxCollider2D>& type) {
    type.Field("size", &Self::size_);
}

void BoxCollider2D::Build(const Affine& world, Shape& shape) const {
    const Vec2 half = size_ * 0.5F;
    TakePoints(shape, {world.Point(offset_ + Vec2(-half.x, -half.y)), world.Point(offset_ + Vec2(half.x, -half.y)),
                       world.Point(offset_ + Vec2(half.x, half.y)), world.Point(offset_ + Vec2(-half.x, half.y))});
    shape.radius = 0;
}

void CircleCollider2D::Describe(Type<CircleCollider2D>& type) {
    type.Field("radius", &Self::radius_);
}

// A scale of 2 by 3 turns radius 0.5 into 1.5.
void CircleCollider2D::Build(const Affine& world, Shape& shape) const {
    TakePoints(shape, {world.Point(offset_)});
    shape.radius = radius_ * std::max(glm::length(world.x), glm::length(world.y));
}

void CapsuleCollider2D::Describe(Type<CapsuleCollider2D>& type) {
    type.Field("size", &Self::size_).Field("direction", &Self::direction_);
}

// Size 0.5 by 1, upright, gives radius 0.25 and end points 0.25 above and below the centre. When
// the length does not exceed the width, `half` is 0 and one point makes a circle. Only the scale
// across the capsule changes its radius.
void CapsuleCollider2D::Build(const Affine& world, Shape& shape) const {
    const bool vertical = direction_ == CapsuleDirection::Vertical;
    const float radius = (vertical ? size_.x : size_.y) * 0.5F;
    const float half = std::max(0.0F, (vertical ? size_.y : size_.x) * 0.5F - radius);
    const Vec2 along = vertical ? Vec2(0, half) : Vec2(half, 0);
    if (half > 0) {
        TakePoints(shape, {world.Point(offset_ - along), world.Point(offset_ + along)});
    } else {
        TakePoints(shape, {world.Point(offset_)});
    }
    shape.radius = std::abs(radius) * glm::length(vertical ? world.x : world.y);
}

void PolygonCollider2D::Describe(Type<PolygonCollider2D>& type) {
    type.Field("points", &Self::points_);
}

void PolygonCollider2D::Build(const Affine& world, Shape& shape) const {
    shape.points.resize(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) shape.points[i] = world.Point(offset_ + points_[i]);
    shape.radius = 0;
}

}  // namespace engine::physics
