/*
 * Moves a content rectangle behind a view by changing its anchored position, from a drag, a glide,
 * a spring or a direct call. Limits are worked out in the view's space: one helper returns the
 * correction that brings the content back inside, and both dragging and the per-frame update apply
 * it. A drag records its start, then places the content from that start, while the update measures
 * the speed that the glide uses after release. Moves made here go through one method that respects
 * the locked axes, and listeners hear only of positions that differ from the last one reported.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine::ui {
namespace {

// The rubber band past an edge: the farther out, the less the content follows the finger.
float RubberDelta(float overstretch, float view_size) {
    // Without this a zero view size would be a divisor below. The result keeps the sign of
    // `overstretch` and stays short of `view_size`: 100 past the edge of a 200 view gives (1 - 1 /
    // 1.275) * 200, about 43.
    if (view_size <= 0) return 0;
    return (1 - 1 / (std::abs(overstretch) * 0.55F / view_size + 1)) * view_size * (overstretch < 0 ? -1.0F : 1.0F);
}

// A critically damped spring towards `target`, taking about `smooth_time` seconds.
float SmoothDamp(float current, float target, float& speed, float smooth_time, float dt) {
    // The floor keeps `omega` finite when `elasticity` is zero.
    smooth_time = std::max(0.0001F, smooth_time);
    const float omega = 2 / smooth_time;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48F * x * x + 0.235F * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

void ScrollRect::Describe(Type<ScrollRect>& type) {
    type.Field("content", &Self::content)
        .Field("viewport", &Self::viewport)
        .Field("horizontal", &Self::horizontal)
        .Field("vertical", &Self::vertical)
        .Field("movementType", &Self::movementType)
        .Field("elasticity", &Self::elasticity)
        .Field("inertia", &Self::inertia)
        .Field("decelerationRate", &Self::decelerationRate)
        .Field("onValueChanged", &Self::onValueChanged)
        .Method("SetHorizontalNormalizedPosition", &Self::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &Self::SetVerticalNormalizedPosition)
        .Method("StopMovement", &Self::StopMovement);
}

RectTransform& ScrollRect::View() const {
    // The cast below is unchecked, so with no viewport set this object's own transform has to be a
    // RectTransform.
    if (RectTransform* view = viewport.Get()) return *view;
    return static_cast<RectTransform&>(transform());
}

Rect ScrollRect::ViewBounds() const {
    return View().rect();
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* moved = content.Get();
    if (!moved) return {};
    // Goes through world space, so the two rectangles can be compared even when content and view
    // have different parents or scales.
    const Affine to_view = View().WorldMatrix().Inverse() * moved->WorldMatrix();
    return to_view.Bounds(moved->rect());
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    // `delta` is a move not yet made, which lets callers test a position before applying it.
    bounds.min += delta;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        const float low = bounds.min[axis], high = bounds.Max()[axis];
        const float view_low = view.min[axis], view_high = view.Max()[axis];
        // Content smaller than the view rests at the view's top, or at its left.
        if (bounds.size[axis] <= view.size[axis]) {
            if (axis == 1) {
                offset[axis] = view_high - high;  // short lists sit at the top
            } else {
                offset[axis] = view_low - low;
            }
        } else if (low > view_low) {
            offset[axis] = view_low - low;
        } else if (high < view_high) {
            offset[axis] = view_high - high;
        }
    }
    return offset;
}

Vec2 ScrollRect::normalizedPosition() const {
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    Vec2 result{};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.size[axis] - view.size[axis];
        // Nothing is hidden, so there is no range to divide by and the answer is one end or the
        // other.
        if (hidden <= 0) {
            result[axis] = view.min[axis] > bounds.min[axis] ? 1.0F : 0.0F;
            continue;
        }
        // A view of 0 to 100 over content at -50 to 150 hides 100 units, 50 of them before the
        // view, which gives 0.5.
        result[axis] = (view.min[axis] - bounds.min[axis]) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* moved = content.Get();
    if (!moved) return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    Vec2 anchored = moved->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.size[axis] - view.size[axis];
        // The inverse of normalizedPosition(). With 100 units hidden, 0.25 wants the content's low
        // edge 25 below the view's; if it is 50 below now, the content moves by +25. Values
        // outside 0 to 1 aren't cut off here, but OnUpdate brings the content back unless movement
        // is unrestricted.
        const float wanted_min = view.min[axis] - position[axis] * hidden;
        anchored[axis] += wanted_min - bounds.min[axis];
    }
    MoveContentTo(anchored);
    // Otherwise a glide in progress would carry the content off the position just set.
    velocity_ = {};
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::OnInitializePotentialDrag(PointerEvent& /*event*/) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEvent& event) {
    // From where the finger went down, so that the content stays under it.
    const auto local = ScreenToLocal(View(), event.pressPosition);
    // `dragging_` is still false on this way out, so the OnDrag calls that follow do nothing.
    if (!local || !content) return;
    pointer_start_ = *local;
    content_start_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& event) {
    RectTransform* moved = content.Get();
    if (!dragging_ || !moved) return;
    const auto local = ScreenToLocal(View(), event.position);
    if (!local) return;
    // Measured from the start of the drag rather than added up event by event, so the resistance
    // at an edge doesn't build up and the content meets the finger again on the way back.
    Vec2 position = content_start_ + (*local - pointer_start_);
    if (!horizontal) position.x = moved->anchoredPosition.x;
    if (!vertical) position.y = moved->anchoredPosition.y;
    const Vec2 offset = Offset(position - moved->anchoredPosition);
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        // Past an edge the content follows the finger less and less.
        const Vec2 view = ViewBounds().size;
        // First back to the edge, then out again by the damped amount. The offset points inwards,
        // so subtracting its rubber delta moves outwards: 100 too far in a 200 view ends about 43
        // past the edge.
        position += offset;
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    MoveContentTo(position);
}

void ScrollRect::OnEndDrag(PointerEvent& /*event*/) {
    // The velocity stays, for OnUpdate to glide on with.
    dragging_ = false;
}

void ScrollRect::OnDisabled() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnUpdate() {
    RectTransform* moved = content.Get();
    if (!moved) return;
    const float dt = World::Current().deltaTime();
    const Vec2 offset = Offset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = moved->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // The spring takes over the glide's speed, so content that flies past an edge
                // slows and turns round without a jerk.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising to the power of `dt` makes the slowing independent of frame rate: at
                // 0.135, a speed of 1000 is about 367 after half a second and 135 after a full
                // one.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += Offset(position - moved->anchoredPosition);
        MoveContentTo(position);
    }
    if (dragging_ && inertia) {
        const Vec2 speed = (moved->anchoredPosition - previous_position_) / dt;
        // Blending evens out jumpy finger movement: a frame of 0.02 seconds takes a fifth of the
        // new speed, and frames of 0.1 or longer take all of it.
        velocity_ = Lerp(velocity_, speed, std::min(1.0F, dt * 10));
    }
    previous_position_ = moved->anchoredPosition;
    // Catches moves made by writing the content's anchored position directly, which bypass
    // MoveContentTo.
    Changed();
}

void ScrollRect::MoveContentTo(Vec2 anchored) {
    RectTransform* moved = content.Get();
    if (!moved) return;
    if (!horizontal) anchored.x = moved->anchoredPosition.x;
    if (!vertical) anchored.y = moved->anchoredPosition.y;
    if (anchored == moved->anchoredPosition) return;
    moved->anchoredPosition = anchored;
    World::Current().SetDirty();
    Changed();
}

void ScrollRect::Changed() {
    const Vec2 now = content ? content->anchoredPosition : Vec2{};
    if (now == last_notified_) return;
    // Stored before the calls, since a listener may move the content and come back in here; an
    // unchanged position then ends the recursion.
    last_notified_ = now;
    onValueChanged.Invoke();
    valueChanged(normalizedPosition());
}

}  // namespace engine::ui
