#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Where an object is, relative to its parent. Every object has one, as its first component. Rotation is in
/// degrees about x, y and z, applied z first, then x, then y; turning about x or y foreshortens the picture, so
/// 180 degrees about y mirrors it. Depth is kept but does not change what is drawn.
class Transform : public Extends<Transform, Component> {
public:
    static void Describe(Type<Transform>& type);

    virtual Vec3 localPosition() const { return position_; }
    virtual void SetLocalPosition(Vec3 position) {
        if (position != position_) Moved();
        position_ = position;
    }
    void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3(position, localPosition().z)); }
    Vec3 localEulerAngles() const { return euler_; }
    void SetLocalEulerAngles(Vec3 degrees) {
        if (degrees != euler_) Moved();
        euler_ = degrees;
    }
    Vec3 localScale() const { return scale_; }
    void SetLocalScale(Vec3 scale) {
        if (scale != scale_) Moved();
        scale_ = scale;
    }

    /// From this object's space to its parent's.
    Affine LocalMatrix() const;
    /// From this object's space to the world's.
    Affine WorldMatrix() const;
    Vec2 position() const { return WorldMatrix().origin; }
    /// Moves the object so that its origin lands on a world point.
    void SetPosition(Vec2 world);
    /// A world point in the parent's space, where the local position lives (for a root, the world's own).
    Vec2 PointInParent(Vec2 world) const;
    Vec2 lossyScale() const;

    Transform* parent() const;

    /// Notes that a transform moved, turned, scaled or changed parent: it keeps the world awake, so that what moved
    /// is drawn where it now stands (see `World::resting`), and counts in `Moves`.
    static void Moved();
    /// How many moves were noted in this process. While it stays the same, no plain transform's world matrix
    /// changed; an interface rectangle's may, since its fields can be set directly.
    static std::uint64_t Moves();

protected:
    Vec3 position_{};
    Vec3 euler_{};
    Vec3 scale_{1, 1, 1};
};

/// The transform of interface objects: a rectangle anchored to its parent's rectangle.
/// Its size is the anchors' span of the parent's size plus `sizeDelta`; `anchoredPosition` places its pivot
/// relative to the anchors' reference point.
class RectTransform : public Extends<RectTransform, Transform> {
public:
    static void Describe(Type<RectTransform>& type);

    Vec2 anchorMin{0.5F, 0.5F};
    Vec2 anchorMax{0.5F, 0.5F};
    Vec2 pivot{0.5F, 0.5F};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    Vec3 localPosition() const override;
    void SetLocalPosition(Vec3 position) override;
    using Transform::SetLocalPosition;

    /// Its rectangle in its own space: the pivot is at (0, 0).
    Rect rect() const;
    Vec2 size() const { return rect().size; }
    /// Sets `sizeDelta` so that the size becomes `size` with the current anchors.
    void SetSize(Vec2 size);
    void SetSizeAlong(int axis, float length);
    /// Its rectangle's upright bounds in world space.
    Rect WorldRect() const;

private:
    Rect ParentRect() const;
    /// Where in the parent's rectangle, as a fraction, the pivot's reference point lies.
    Vec2 AnchorPoint() const;
};

}  // namespace engine
