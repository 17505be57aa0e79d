/*
 * Turns an object's position, rotation and scale into 2D matrices, and works out interface
 * rectangles from their anchors. World values are computed afresh on each call by walking up the
 * parents, with nothing cached. `RectTransform` overrides the local position, so the same matrix
 * code places rectangles whose position depends on the parent's size.
 */
#include "engine/scene/transform.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

void Transform::Describe(Type<Transform>& type) {
    type.Field("position", &Self::position_).Field("rotation", &Self::euler_).Field("scale", &Self::scale_);
}

Affine Transform::LocalMatrix() const {
    const Vec3 p = localPosition();
    if (euler_.x == 0 && euler_.y == 0) return Affine::From({p.x, p.y}, euler_.z, {scale_.x, scale_.y});
    // The upper left 2x2 of the rotation about z, then x, then y, viewed straight down the z axis.
    const float cx = std::cos(Radians(euler_.x)), sx = std::sin(Radians(euler_.x));
    const float cy = std::cos(Radians(euler_.y)), sy = std::sin(Radians(euler_.y));
    const float cz = std::cos(Radians(euler_.z)), sz = std::sin(Radians(euler_.z));
    // At 60 degrees about y alone, cy is 0.5 and the x axis becomes (0.5, 0): the picture is drawn
    // at half width.
    const Vec2 x_axis{cy * cz + sy * sx * sz, cx * sz};
    const Vec2 y_axis{-cy * sz + sy * sx * cz, cx * cz};
    return {x_axis * scale_.x, y_axis * scale_.y, {p.x, p.y}};
}

Transform* Transform::parent() const {
    const Object* up = object().parent();
    return up ? &up->transform() : nullptr;
}

// The parent's matrix stands on the left, so a child at x = 3 under a parent at x = 10 with scale
// 2 lands at 10 + 2 * 3 = 16.
Affine Transform::WorldMatrix() const {
    const Transform* up = parent();
    return up ? up->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

namespace {
// Shared by all worlds of the process and never reset, so only a difference between two readings
// means anything.
std::uint64_t moves = 0;
}  // namespace

void Transform::Moved() {
    ++moves;
    if (World::Exists()) World::Current().KeepAwake();
}

std::uint64_t Transform::Moves() {
    return moves;
}

void Transform::SetPosition(Vec2 world) {
    SetLocalPosition(Vec3(PointInParent(world), localPosition().z));
}

Vec2 Transform::PointInParent(Vec2 world) const {
    const Transform* up = parent();
    return up ? up->WorldMatrix().Inverse().Point(world) : world;
}

// Lengths carry no sign, so a mirrored object reports a positive scale; foreshortening is
// included.
Vec2 Transform::lossyScale() const {
    const Affine world = WorldMatrix();
    return {glm::length(world.x), glm::length(world.y)};
}

void RectTransform::Describe(Type<RectTransform>& type) {
    type.Field("anchorMin", &Self::anchorMin)
        .Field("anchorMax", &Self::anchorMax)
        .Field("pivot", &Self::pivot)
        .Field("anchoredPosition", &Self::anchoredPosition)
        .Field("sizeDelta", &Self::sizeDelta);
}

// Under no parent or a plain transform the rectangle is empty, so the anchors span nothing and the
// size is just `sizeDelta`.
Rect RectTransform::ParentRect() const {
    const Object* up = object().parent();
    if (!up) return {};
    if (const auto* rect = dynamic_cast<const RectTransform*>(&up->transform())) return rect->rect();
    return {};
}

Vec2 RectTransform::AnchorPoint() const {
    return anchorMin + (anchorMax - anchorMin) * pivot;
}

// With a parent 800 wide, anchors 0 and 1 and a `sizeDelta` of -20, the width is 780; a pivot of
// 0.5 puts it from -390 to 390.
Rect RectTransform::rect() const {
    const Vec2 parent_size = ParentRect().size;
    const Vec2 size = parent_size * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot * size, size};
}

// Only z comes from `position_`; x and y follow the parent's rectangle, so they shift when it is
// resized.
Vec3 RectTransform::localPosition() const {
    const Rect parent = ParentRect();
    const Vec2 reference = parent.At(AnchorPoint());
    return Vec3(reference + anchoredPosition, position_.z);
}

void RectTransform::SetLocalPosition(Vec3 position) {
    const Rect parent = ParentRect();
    const Vec2 anchored = Vec2(position) - parent.At(AnchorPoint());
    if (anchored != anchoredPosition || position.z != position_.z) Moved();
    anchoredPosition = anchored;
    position_.z = position.z;
}

void RectTransform::SetSize(Vec2 size) {
    sizeDelta = size - ParentRect().size * (anchorMax - anchorMin);
}

void RectTransform::SetSizeAlong(int axis, float length) {
    Vec2 size = rect().size;
    size[axis] = length;
    SetSize(size);
}

Rect RectTransform::WorldRect() const {
    return WorldMatrix().Bounds(rect());
}

}  // namespace engine
