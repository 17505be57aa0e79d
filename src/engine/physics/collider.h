#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace engine::physics {

class Collider2D;

/// Implemented by components that want to hear of overlaps: `class Basket : public Extends<Basket, Component>,
/// public physics::TriggerListener`. Every such component of a collider's object hears of that collider's
/// overlaps, enabled or not. Begin comes in the first fixed step in which two colliders overlap, Stay in each
/// later step while they still do, End in the first step they no longer do, or at once when either collider is
/// disabled, its object deactivated or destroyed. `other` is the collider on the far side.
class TriggerListener {
public:
    virtual void OnOverlapBegin(Collider2D& /*other*/) {}
    /// Most listeners leave this one as it is; a listener that does is told of no stay after its first, which
    /// spares a crowd that lies still a call for every overlapping pair in every step. An override is called for
    /// every stay, and does not call this one.
    virtual void OnOverlapStay(Collider2D& /*other*/) { stays_unheard_ = true; }
    virtual void OnOverlapEnd(Collider2D& /*other*/) {}

protected:
    TriggerListener() = default;
    TriggerListener(const TriggerListener&) = default;
    TriggerListener& operator=(const TriggerListener&) = default;
    virtual ~TriggerListener() = default;

private:
    friend class Simulation;
    bool stays_unheard_ = false;
};

/// The base of the 2D colliders. A collider follows its transform (turned, scaled and mirrored shapes alike) and
/// takes part while it is enabled and its object active. Two colliders of different objects report overlaps when
/// at least one of them is a trigger; every collider can be hit by the queries in physics.h. Sizes and offsets
/// are in the object's own units, before its transform. Its own shape is changed through the setters, which
/// tell the simulation; a still collider then costs its step next to nothing.
class Collider2D : public Extends<Collider2D, Component> {
public:
    static void Describe(Type<Collider2D>& type);

    bool isTrigger = false;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset) { Reshape(offset_, offset); }

    /// Its shape in world space, as its transform stands now.
    const Shape& WorldShape();
    /// The upright box around `WorldShape`.
    Rect bounds() { return WorldShape().bounds; }
    bool OverlapPoint(Vec2 world_point) { return Contains(WorldShape(), world_point); }

    /// Identifies the collider for the life of the process; never 0.
    std::uint64_t serial() const { return serial_; }

protected:
    Collider2D();
    /// Writes the world shape from the object's world matrix.
    virtual void Build(const Affine& world, Shape& shape) const = 0;
    /// Sets a field of its own shape, noting a change for the next step.
    template <class T>
    void Reshape(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        changed_ = true;
    }

    Vec2 offset_{};

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Simulation;
    Shape shape_;
    std::uint64_t serial_;
    bool simulated_ = false;  // in the world's simulation
    /// Whether its world shape may differ from the one the last step saw for its transform: a transform moved
    /// somewhere since, or it hangs under an interface rectangle, whose fields change unannounced. Changes of its
    /// own shape are noted in `changed_`.
    bool MayHaveMoved();

    // What the simulation's last step saw of it: its overlaps with others that have not changed since hold still.
    Shape stepped_;
    std::uint64_t stepped_moves_ = 0;
    bool stepped_under_rect_ = true;
    bool stepped_trigger_ = false;
    bool changed_ = true;  // its own shape since the step before, or new to the simulation
    // Whether a listener of its object may hear stays: known until a component is attached somewhere, or one of
    // its listeners turns out to leave stays alone.
    bool hears_stays_ = true;
    bool stays_known_ = false;
    std::uint64_t stays_attachments_ = 0;
};

/// A rectangle of `size` centred on `offset`.
class BoxCollider2D : public Extends<BoxCollider2D, Collider2D> {
public:
    static void Describe(Type<BoxCollider2D>& type);
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { Reshape(size_, size); }

protected:
    void Build(const Affine& world, Shape& shape) const override;

private:
    Vec2 size_{1, 1};
};

/// A circle; under an uneven scale its radius follows the larger axis.
class CircleCollider2D : public Extends<CircleCollider2D, Collider2D> {
public:
    static void Describe(Type<CircleCollider2D>& type);
    float radius() const { return radius_; }
    void SetRadius(float radius) { Reshape(radius_, radius); }

protected:
    void Build(const Affine& world, Shape& shape) const override;

private:
    float radius_ = 0.5F;
};

enum class CapsuleDirection { Vertical, Horizontal };
constexpr auto EnumNames(CapsuleDirection) {
    return std::to_array<std::pair<std::string_view, CapsuleDirection>>(
        {{"Vertical", CapsuleDirection::Vertical}, {"Horizontal", CapsuleDirection::Horizontal}});
}

/// A rectangle of `size` with round ends along `direction`: the ends' radius is half the other side.
class CapsuleCollider2D : public Extends<CapsuleCollider2D, Collider2D> {
public:
    static void Describe(Type<CapsuleCollider2D>& type);
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { Reshape(size_, size); }
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction) { Reshape(direction_, direction); }

protected:
    void Build(const Affine& world, Shape& shape) const override;

private:
    Vec2 size_{0.5F, 1};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

/// An outline of `points` (moved by `offset`), convex or not, in either winding.
class PolygonCollider2D : public Extends<PolygonCollider2D, Collider2D> {
public:
    static void Describe(Type<PolygonCollider2D>& type);
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) { Reshape(points_, std::move(points)); }

protected:
    void Build(const Affine& world, Shape& shape) const override;

private:
    std::vector<Vec2> points_{{-0.5F, -0.5F}, {0.5F, -0.5F}, {0.5F, 0.5F}, {-0.5F, 0.5F}};
};

}  // namespace engine::physics
