#pragma once

#include "engine/core/event.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/ui/pointer.h"

namespace engine::ui {

/// What happens at the content's edges: it goes on freely, springs back, or stops there.
enum class MovementType { Unrestricted, Elastic, Clamped };
constexpr auto EnumNames(MovementType) {
    return std::to_array<std::pair<std::string_view, MovementType>>({{"Unrestricted", MovementType::Unrestricted},
                                                                     {"Elastic", MovementType::Elastic},
                                                                     {"Clamped", MovementType::Clamped}});
}

/// A view that a finger drags its content through, along the allowed axes. Let go, the content glides on and
/// slows (`decelerationRate` is the share of speed kept after a second), and springs back inside when it went
/// past an edge. A normalized position is 0 at the content's left or bottom edge and 1 at its right or top.
class ScrollRect : public Extends<ScrollRect, Component>,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    static void Describe(Type<ScrollRect>& type);

    Ref<RectTransform> content;
    /// The visible window; its own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring takes, roughly, to bring the content back.
    float elasticity = 0.1F;
    bool inertia = true;
    float decelerationRate = 0.135F;

    /// Scene calls made whenever the content moved.
    BoundEvent onValueChanged;
    /// Code hears the normalized position after every move.
    Event<Vec2> valueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    /// Content units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    RectTransform& View() const;
    /// The view's and the content's rectangles, both in the view's space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    /// How far the content must move to lie within its limits.
    Vec2 Offset(Vec2 delta) const;
    void MoveContentTo(Vec2 anchored);
    void Changed();

    bool dragging_ = false;
    Vec2 pointer_start_{};
    Vec2 content_start_{};
    Vec2 velocity_{};
    Vec2 previous_position_{};
    Vec2 last_notified_{-1, -1};
};

}  // namespace engine::ui
