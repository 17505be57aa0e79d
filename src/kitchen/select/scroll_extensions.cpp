/*
 * Scrolls a view so that chosen points come to its centre, and tells those points how near they
 * are. ScrollRectController turns a rectangle into the normalized scroll position that centres it,
 * and each ScrollPoint caches that result until a size changes. When a drag ends,
 * ScrollFocusController picks the nearest point and, if snapping, has EasedScrollRectMover tween
 * the view there. Meanwhile each DynamicScrollPoint publishes its distance on every scroll event,
 * and the focus effects turn it into a strength such as a scale. First readings wait for the end
 * of a frame.
 */
#include "kitchen/select/scroll_extensions.h"

#include <cmath>
#include <limits>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"

namespace SimpleUI::ScrollExtensions {
namespace {

using engine::Vec2;

// How far along the free span of the content a world offset is; 0 where the content is no larger than the view.
float Normalized(float difference, float content, float view) {
    // With content 300 wide in a view of 100, the free span is 200, so an offset of 50 gives 0.25.
    // The finite check catches an overflow when the span is tiny.
    const float span = content - view;
    if (span <= 0) return 0;
    const float value = difference / span;
    return std::isfinite(value) ? value : 0;
}

}  // namespace

// ---- ScrollRectController ----

void ScrollRectController::Describe(engine::Type<ScrollRectController>& type) {
    type.Field("scrollRect", &Self::scrollRect);
}

// Measures how far the rectangle is from the view's centre and shifts the current scroll position
// by that much. Say the span is 200, the view stands at 0.5 and the rectangle lies 50 to the
// right: the difference is -50, normalized -0.25, and the result 0.75. Without a view or content
// the result is zero.
Vec2 ScrollRectController::GetCenteredNormalizedPosition(const engine::RectTransform& rect) {
    engine::ui::ScrollRect* view = scrollRect.Get();
    if (!view) view = object().Get<engine::ui::ScrollRect>();
    if (!view) return {};
    // A scroll view without a viewport of its own is measured by its own rectangle.
    const engine::RectTransform& viewport =
        view->viewport ? *view->viewport : static_cast<engine::RectTransform&>(view->transform());
    if (!view->content) return {};
    const engine::Rect viewRect = viewport.WorldRect();
    const engine::Rect contentRect = view->content->WorldRect();
    const Vec2 difference = viewRect.Center() - rect.position();
    const Vec2 normalizedDifference(Normalized(difference.x, contentRect.size.x, viewRect.size.x),
                                    Normalized(difference.y, contentRect.size.y, viewRect.size.y));
    Vec2 result = view->normalizedPosition() - normalizedDifference;
    // An axis that is switched off or has nothing to scroll reports 0, so it adds nothing when
    // positions are compared.
    if (!view->horizontal || contentRect.size.x <= viewRect.size.x) result.x = 0;
    if (!view->vertical || contentRect.size.y <= viewRect.size.y) result.y = 0;
    // A point near the edge cannot be fully centred: 1.2 becomes 1. Unrestricted views may scroll
    // past their ends and keep the raw value.
    if (view->movementType != engine::ui::MovementType::Unrestricted) {
        result = {std::clamp(result.x, 0.0F, 1.0F), std::clamp(result.y, 0.0F, 1.0F)};
    }
    return result;
}

// Jumps there at once, without a tween. Unlike the calculation it relies on, it does not fall back
// to a ScrollRect on its own object, so the scrollRect field must be set.
void ScrollRectController::CenterOn(const engine::RectTransform& rect) {
    if (auto* view = scrollRect.Get()) view->SetNormalizedPosition(GetCenteredNormalizedPosition(rect));
}

// ---- ScrollPoint ----

void ScrollPoint::Describe(engine::Type<ScrollPoint>& type) {
    type.Field("OnFocus", &Self::OnFocus).Field("OnFocusLost", &Self::OnFocusLost);
}

// Looks up the parents once, on first use, because View and ScrollPosition may be called before
// this object has started. The result is kept even if nothing was found, so a later change of
// parent goes unnoticed.
void ScrollPoint::Initialize() {
    if (initialized_) return;
    scrollController_ = object().GetInParent<ScrollRectController>();
    scrollRect_ = object().GetInParent<engine::ui::ScrollRect>();
    initialized_ = true;
}

engine::ui::ScrollRect* ScrollPoint::View() {
    Initialize();
    return scrollRect_.Get();
}

// Recomputes only while dirty. The cache survives scrolling because the current position and the
// measured offset change together and cancel out; a change of size breaks that, which is why
// SetDirty exists. Without a controller the point stays dirty and returns the last stored value.
Vec2 ScrollPoint::ScrollPosition() {
    Initialize();
    if (dirty_ && scrollController_) {
        centeredPosition_ = scrollController_->GetCenteredNormalizedPosition(Rect());
        dirty_ = false;
        // Listeners are told when the position has been refreshed as well as when SetDirty is
        // called.
        OnDirty();
    }
    return centeredPosition_;
}

float ScrollPoint::DistanceToPosition(Vec2 position) {
    const Vec2 at = ScrollPosition();
    auto* view = View();
    const bool horizontal = view && view->horizontal;
    const bool vertical = view && view->vertical;
    if (horizontal && !vertical) {
        distance_ = position.x - at.x;
    } else if (vertical && !horizontal) {
        distance_ = position.y - at.y;
    } else {
        distance_ = glm::length(position - at);
    }
    return distance_;
}

float ScrollPoint::AbsoluteDistanceToPosition(Vec2 position) {
    return std::abs(DistanceToPosition(position));
}

void ScrollPoint::SetDirty(bool dirty) {
    dirty_ = dirty;
    OnDirty();
}

// Only marks the point; the new centre is worked out at the next call to ScrollPosition.
void ScrollPoint::OnUpdate() {
    const Vec2 size = Rect().size();
    if (size != lastSize_) {
        lastSize_ = size;
        SetDirty(true);
    }
}

// ---- DynamicScrollPoint ----

void DynamicScrollPoint::Describe(engine::Type<DynamicScrollPoint>& /*type*/) {}

void DynamicScrollPoint::OnCreated() {
    if (auto* view = View()) Listen(view->valueChanged, [this](Vec2 position) { UpdateDistance(position); });
}

void DynamicScrollPoint::OnStart() {
    // The object is passed as an argument, not captured. Arguments are copied into the coroutine's
    // frame, while captures would die with the temporary lambda at the first suspension.
    StartRoutine([](DynamicScrollPoint* self) -> engine::Routine {
        co_await engine::EndOfFrame();
        // Publishes a first distance even if the view never scrolls.
        if (auto* view = self->View()) self->UpdateDistance(view->normalizedPosition());
    }(this));
}

void DynamicScrollPoint::UpdateDistance(Vec2 position) {
    OnFocusDistanceChanged.SetValue(AbsoluteDistanceToPosition(position));
}

// ---- EasedScrollRectMover ----

void EasedScrollRectMover::Describe(engine::Type<EasedScrollRectMover>& type) {
    type.Field("scrollController", &Self::scrollController)
        .Field("scrollRect", &Self::scrollRect)
        .Field("canvasGroup", &Self::canvasGroup)
        .Field("blockInputDuringScroll", &Self::blockInputDuringScroll)
        .Field("settings", &Self::settings);
}

// Without a controller nothing moves and onEnd is not called.
void EasedScrollRectMover::MoveTo(const engine::RectTransform& rect, std::function<void()> onEnd) {
    if (!scrollController) return;
    MoveTo(scrollController->GetCenteredNormalizedPosition(rect), std::move(onEnd));
}

void EasedScrollRectMover::BlockScrollRectInput() {
    if (auto* view = scrollRect.Get()) view->SetEnabled(false);
    if (auto* group = canvasGroup.Get()) group->blocksRaycasts = false;
}

void EasedScrollRectMover::ResetScrollRectInput() {
    if (auto* view = scrollRect.Get()) view->SetEnabled(true);
    if (auto* group = canvasGroup.Get()) group->blocksRaycasts = true;
}

// Input is blocked before the tween starts, so no drag can begin against the movement. Finish
// undoes the block and the flag.
void EasedScrollRectMover::Run(const std::shared_ptr<SimpleEasing::Tween>& tween) {
    if (blockInputDuringScroll) BlockScrollRectInput();
    moving_ = true;
    tween->Play();
    scrollRoutine_.ReplaceOrStartTween(tween);
}

// The callback comes last, so it finds input restored and moving_ cleared, and may start another
// movement itself.
void EasedScrollRectMover::Finish(std::function<void()> onEnd) {
    moving_ = false;
    if (blockInputDuringScroll) ResetScrollRectInput();
    if (onEnd) onEnd();
}

void EasedScrollRectMover::MoveTo(Vec2 position, std::function<void()> onEnd) {
    auto* view = scrollRect.Get();
    if (!view) return;
    // The tween's callbacks hold checked references instead of raw pointers, because the view or
    // the mover may be gone before the tween ends.
    engine::Ref<engine::ui::ScrollRect> target = view;
    engine::Ref<EasedScrollRectMover> self = this;
    auto tween = SimpleEasing::Tween::Get(
        [target](Vec2 value) {
            if (target) target->SetNormalizedPosition(value);
        },
        view->normalizedPosition(), position, settings,
        [self, position, onEnd = std::move(onEnd)] {
            if (!self) return;
            self->Finish(onEnd);
            OnEndAnimationAction(position);
        });
    Run(tween);
}

// Moves a single axis: the vertical one if only that scrolls, otherwise the horizontal one, also
// when both are enabled.
void EasedScrollRectMover::MoveTo(float position, std::function<void()> onEnd) {
    auto* view = scrollRect.Get();
    if (!view) return;
    engine::Ref<engine::ui::ScrollRect> target = view;
    engine::Ref<EasedScrollRectMover> self = this;
    const bool vertical = view->vertical && !view->horizontal;
    const float from = vertical ? view->verticalNormalizedPosition() : view->horizontalNormalizedPosition();
    auto tween = SimpleEasing::Tween::Get(
        [target, vertical](float value) {
            if (!target) return;
            if (vertical) {
                target->SetVerticalNormalizedPosition(value);
            } else {
                target->SetHorizontalNormalizedPosition(value);
            }
        },
        from, position, settings,
        [self, onEnd = std::move(onEnd)] {
            if (self) self->Finish(onEnd);
        });
    Run(tween);
}

void EasedScrollRectMover::AbortScrollMovement() {
    scrollRoutine_.StopRoutine();
    if (auto tween = scrollRoutine_.currentTween()) tween->StopAndRelease();
    // Finish normally clears this at the end of the tween, but here the tween is cut short.
    moving_ = false;
}

// A touch takes the view over from a running movement. With blockInputDuringScroll set, the
// movement is left to run to its end instead.
void EasedScrollRectMover::OnInitializePotentialDrag(engine::ui::PointerEvent& /*event*/) {
    if (!blockInputDuringScroll) AbortScrollMovement();
}

void EasedScrollRectMover::OnBeginDrag(engine::ui::PointerEvent& /*event*/) {
    if (!blockInputDuringScroll) AbortScrollMovement();
}

// ---- ScrollFocusController ----

void ScrollFocusController::Describe(engine::Type<ScrollFocusController>& type) {
    type.Field("scrollRect", &Self::scrollRect)
        .Field("scrollMover", &Self::scrollMover)
        .Field("focusPoints", &Self::focusPoints)
        .Field("first", &Self::first)
        .Field("snap", &Self::snap)
        .Field("minVelocityForSnap", &Self::minVelocityForSnap);
}

void ScrollFocusController::OnStart() {
    StartRoutine(Begin());
}

// Waits for the end of the frame, then focuses the first point and centres it without animation.
// OnStarted is raised even when no first point is set.
engine::Routine ScrollFocusController::Begin() {
    co_await engine::EndOfFrame();
    if (first) {
        current_ = first;
        first->Focus();
        if (scrollMover && scrollMover->scrollController) scrollMover->scrollController->CenterOn(first->Rect());
    }
    started_ = true;
    OnStarted();
}

void ScrollFocusController::OnUpdate() {
    // A new size of the view moves every point's centre.
    if (!scrollRect) return;
    const auto& view =
        scrollRect->viewport ? *scrollRect->viewport : static_cast<engine::RectTransform&>(scrollRect->transform());
    const Vec2 size = view.size();
    if (size == lastViewSize_) return;
    lastViewSize_ = size;
    for (const auto& point : focusPoints) {
        if (point) point->SetDirty(true);
    }
}

// The watch must end once the view is touched; otherwise it could see a low velocity and snap the
// view under the finger.
void ScrollFocusController::OnInitializePotentialDrag(engine::ui::PointerEvent& /*event*/) {
    inertiaWatchRoutine_.StopRoutine();
}

void ScrollFocusController::OnBeginDrag(engine::ui::PointerEvent& /*event*/) {
    inertiaWatchRoutine_.StopRoutine();
}

void ScrollFocusController::OnEndDrag(engine::ui::PointerEvent& /*event*/) {
    MovementFinished();
}

// Without snapping, only the focus passes to the nearest point and the view stays where it
// stopped. With snapping, a view that still coasts is watched until it slows below
// minVelocityForSnap, and then this method runs again and takes the snapping branch.
void ScrollFocusController::MovementFinished() {
    if (!scrollRect) return;
    inertiaWatchRoutine_.StopRoutine();
    if (!snap) {
        if (auto* nearest = FindNearest()) ChangeFocus(*nearest);
        return;
    }
    if (!scrollRect->inertia || VelocityBelowMinimum()) {
        if (auto* target = FindNearest()) {
            OnBeforeSnapToScrollPoint(*target);
            MoveTo(*target);
        }
        return;
    }
    inertiaWatchRoutine_.ReplaceOrStartRoutine(WatchInertia(), *this);
}

engine::Routine ScrollFocusController::WatchInertia() {
    co_await engine::Until([this] { return VelocityBelowMinimum(); });
    MovementFinished();
}

bool ScrollFocusController::VelocityBelowMinimum() const {
    return scrollRect && glm::length(scrollRect->velocity()) < minVelocityForSnap;
}

// Empty entries are skipped, and on a tie the earlier point in the list wins. At 0.4, points at 0,
// 0.5 and 1 are 0.4, 0.1 and 0.6 away, so the second is chosen. An empty list gives null.
ScrollPoint* ScrollFocusController::FindNearest() {
    if (!scrollRect) return nullptr;
    const Vec2 at = scrollRect->normalizedPosition();
    ScrollPoint* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& point : focusPoints) {
        if (!point) continue;
        const float distance = point->AbsoluteDistanceToPosition(at);
        if (distance < best) {
            best = distance;
            nearest = point.Get();
        }
    }
    return nearest;
}

// The old point loses focus at once, while the new one gains it only when the view arrives. If the
// nearest point is already current, the view just glides back to it and the focus is untouched.
void ScrollFocusController::MoveTo(ScrollPoint& point) {
    if (!scrollMover) return;
    ScrollPoint* previous = current_.Get();
    if (previous && previous != &point) {
        previous->Defocus();
        engine::Ref<ScrollPoint> target = &point;
        scrollMover->MoveTo(point.ScrollPosition(), [target] {
            if (target) target->Focus();
        });
        // Set before the view arrives, so a point that is still being scrolled to already counts
        // as current.
        current_ = &point;
        return;
    }
    scrollMover->MoveTo(point.ScrollPosition());
}

// Repeating the current point does nothing, so its focus events do not fire twice. The old point
// is released before the new one is focused.
void ScrollFocusController::ChangeFocus(ScrollPoint& point) {
    if (current_ == &point) return;
    if (current_) current_->Defocus();
    point.Focus();
    current_ = &point;
}

// ---- Focus effects ----

void BaseFocusEffect::Describe(engine::Type<BaseFocusEffect>& type) {
    type.Field("dynamicScrollPoint", &Self::dynamicScrollPoint)
        .Field("minEffectDistance", &Self::minEffectDistance)
        .Field("minEffectValue", &Self::minEffectValue)
        .Field("maxEffectValue", &Self::maxEffectValue)
        .Field("interpolation", &Self::interpolation);
}

void BaseFocusEffect::OnStart() {
    interpolationFunction_ = SimpleEasing::EasingFunctions::Function(interpolation);
    if (!dynamicScrollPoint) return;
    Listen(dynamicScrollPoint->OnFocusDistanceChanged, [this](float distance) { CalculateEffectStrength(distance); });
    // The listener hears only later changes, so the distance already held is applied once here.
    CalculateEffectStrength(dynamicScrollPoint->OnFocusDistanceChanged.Value());
}

void BaseFocusEffect::CalculateEffectStrength(float distance) {
    // Covers a call that comes before OnStart has looked up the easing function.
    if (!interpolationFunction_) interpolationFunction_ = SimpleEasing::EasingFunctions::Function(interpolation);
    // Strength grows as the point nears the centre. With minEffectDistance 0.5, a distance of 0.25
    // passes 0.5 to the easing, 0 passes 1, and anything beyond 0.5 gives minEffectValue directly.
    effectStrength_ = distance > minEffectDistance
                          ? minEffectValue
                          : interpolationFunction_(minEffectValue, maxEffectValue, 1 - distance / minEffectDistance);
    SetEffect(effectStrength_);
}

void SizeDeltaFocusEffect::Describe(engine::Type<SizeDeltaFocusEffect>& type) {
    type.Field("rectTransform", &Self::rectTransform)
        .Field("useX", &Self::useX)
        .Field("useY", &Self::useY)
        .Field("referenceSize", &Self::referenceSize);
}

// Scales the rectangle instead of resizing it. A reference width of 200 at strength 1.5 asks for
// 300, so a sizeDelta of 100 is scaled by 3. An axis that is not used is still scaled to its plain
// reference size.
void SizeDeltaFocusEffect::SetEffect(float strength) {
    if (!rectTransform) return;
    const Vec2 effect(useX ? referenceSize.x * strength : referenceSize.x,
                      useY ? referenceSize.y * strength : referenceSize.y);
    const Vec2 size = rectTransform->sizeDelta;
    // A zero side would mean dividing by zero, so the scale is left as it was.
    if (size.x == 0 || size.y == 0) return;
    rectTransform->SetLocalScale({effect.x / size.x, effect.y / size.y, 1});
}

// Keys are the bare class names, without the namespace, and must match the classes exactly.
void RegisterTypes() {
    engine::Registry::Add<ScrollRectController>("ScrollRectController");
    engine::Registry::Add<ScrollPoint>("ScrollPoint");
    engine::Registry::Add<DynamicScrollPoint>("DynamicScrollPoint");
    engine::Registry::Add<EasedScrollRectMover>("EasedScrollRectMover");
    engine::Registry::Add<ScrollFocusController>("ScrollFocusController");
    engine::Registry::Add<BaseFocusEffect>("BaseFocusEffect");
    engine::Registry::Add<SizeDeltaFocusEffect>("SizeDeltaFocusEffect");
}

}  // namespace SimpleUI::ScrollExtensions
