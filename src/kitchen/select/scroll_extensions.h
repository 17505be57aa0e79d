#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/ui/pointer.h"
#include "kitchen/easing/tween.h"
#include "kitchen/select/bound_property.h"

namespace engine::ui {
class CanvasGroup;
class ScrollRect;
}  // namespace engine::ui

// A scroll view as a carousel of snap points: let go, it glides to the nearest point; code can bring a point into
// focus with an eased scroll; each point knows its distance from the centre, and focus effects size or fade items
// by it. Positions are the scroll view's normalized positions, (0, 0) to (1, 1), x to the right, y up.
namespace SimpleUI::ScrollExtensions {

class ScrollFocusController;

/// Where the scroll view must stand to centre a rectangle.
class ScrollRectController : public engine::Extends<ScrollRectController, engine::Component> {
public:
    static void Describe(engine::Type<ScrollRectController>& type);

    engine::Ref<engine::ui::ScrollRect> scrollRect;

    engine::Vec2 GetCenteredNormalizedPosition(const engine::RectTransform& rect);
    void CenterOn(const engine::RectTransform& rect);
};

/// One snap point: an item of the scroll content.
class ScrollPoint : public engine::Extends<ScrollPoint, engine::Component> {
public:
    static void Describe(engine::Type<ScrollPoint>& type);

    engine::BoundEvent OnFocus;
    engine::BoundEvent OnFocusLost;
    /// Raised whenever the point is marked dirty or recomputed.
    engine::Event<> OnDirty;

    /// The scroll position that centres this item, recomputed when dirty.
    engine::Vec2 ScrollPosition();
    /// Signed along the view's one axis; the straight distance when it scrolls both ways or neither.
    float DistanceToPosition(engine::Vec2 position);
    float AbsoluteDistanceToPosition(engine::Vec2 position);
    void Focus() { OnFocus.Invoke(); }
    void Defocus() { OnFocusLost.Invoke(); }
    bool Dirty() const { return dirty_; }
    void SetDirty(bool dirty);
    engine::RectTransform& Rect() const { return static_cast<engine::RectTransform&>(transform()); }
    float distance() const { return distance_; }

protected:
    void OnUpdate() override;
    engine::ui::ScrollRect* View();

private:
    void Initialize();

    bool initialized_ = false;
    bool dirty_ = true;
    engine::Vec2 centeredPosition_{};
    engine::Vec2 lastSize_{};
    float distance_ = 0;
    engine::Ref<ScrollRectController> scrollController_;
    engine::Ref<engine::ui::ScrollRect> scrollRect_;
};

/// A point that tracks its distance to the current scroll position on every move.
class DynamicScrollPoint : public engine::Extends<DynamicScrollPoint, ScrollPoint> {
public:
    static void Describe(engine::Type<DynamicScrollPoint>& type);

    BoundFloat OnFocusDistanceChanged{1};

    void UpdateDistance(engine::Vec2 position);

protected:
    void OnCreated() override;
    void OnStart() override;
};

/// Animates the scroll view's moves, blocking input while one runs.
class EasedScrollRectMover : public engine::Extends<EasedScrollRectMover, engine::Component>,
                             public engine::ui::InitializePotentialDragHandler,
                             public engine::ui::BeginDragHandler {
public:
    static void Describe(engine::Type<EasedScrollRectMover>& type);

    /// Raised with the requested target whenever a two-axis move ends.
    static inline engine::Event<engine::Vec2> OnEndAnimationAction;

    engine::Ref<ScrollRectController> scrollController;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    bool blockInputDuringScroll = true;
    SimpleEasing::TweenSettings settings;

    void MoveTo(const engine::RectTransform& rect, std::function<void()> onEnd = {});
    void MoveTo(float position, std::function<void()> onEnd = {});
    void MoveTo(engine::Vec2 position, std::function<void()> onEnd = {});
    void AbortScrollMovement();
    void BlockScrollRectInput();
    void ResetScrollRectInput();

    void OnInitializePotentialDrag(engine::ui::PointerEvent& event) override;
    void OnBeginDrag(engine::ui::PointerEvent& event) override;

private:
    void Run(const std::shared_ptr<SimpleEasing::Tween>& tween);
    void Finish(std::function<void()> onEnd);

    SimpleEasing::UniqueRoutine scrollRoutine_;
    bool moving_ = false;
};

/// Snaps the scroll view to its points after a drag, and brings points into focus.
class ScrollFocusController : public engine::Extends<ScrollFocusController, engine::Component>,
                              public engine::ui::InitializePotentialDragHandler,
                              public engine::ui::BeginDragHandler,
                              public engine::ui::EndDragHandler {
public:
    static void Describe(engine::Type<ScrollFocusController>& type);

    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<EasedScrollRectMover> scrollMover;
    std::vector<engine::Ref<ScrollPoint>> focusPoints;
    /// Shown at start.
    engine::Ref<ScrollPoint> first;
    bool snap = true;
    /// Scroll speed (content units a second) under which a glide snaps.
    float minVelocityForSnap = 150;

    /// Raised with the target just before a snap.
    engine::Event<ScrollPoint&> OnBeforeSnapToScrollPoint;
    /// Raised once the first point is current, at the end of the first frame.
    engine::Event<> OnStarted;

    void MoveTo(ScrollPoint& point);
    void ChangeFocus(ScrollPoint& point);
    void MovementFinished();
    ScrollPoint* FindNearest();
    bool VelocityBelowMinimum() const;
    ScrollPoint* GetCurrentItem() const { return current_.Get(); }
    bool started() const { return started_; }

    void OnInitializePotentialDrag(engine::ui::PointerEvent& event) override;
    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnEndDrag(engine::ui::PointerEvent& event) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Routine Begin();
    engine::Routine WatchInertia();

    engine::Ref<ScrollPoint> current_;
    SimpleEasing::UniqueRoutine inertiaWatchRoutine_;
    engine::Vec2 lastViewSize_{};
    bool started_ = false;
};

/// Shapes an item by its point's distance from the centre: `maxEffectValue` there, `minEffectValue` from
/// `minEffectDistance` on.
class BaseFocusEffect : public engine::Extends<BaseFocusEffect, engine::Component> {
public:
    static void Describe(engine::Type<BaseFocusEffect>& type);

    engine::Ref<DynamicScrollPoint> dynamicScrollPoint;
    float minEffectDistance = 0.3F;
    float minEffectValue = 0.5F;
    float maxEffectValue = 1;
    SimpleEasing::EasingTypes interpolation = SimpleEasing::EasingTypes::Linear;

    void CalculateEffectStrength(float distance);

protected:
    void OnStart() override;
    virtual void SetEffect(float /*strength*/) {}

private:
    SimpleEasing::EaseFunction interpolationFunction_;
    float effectStrength_ = 1;
};

class SizeDeltaFocusEffect : public engine::Extends<SizeDeltaFocusEffect, BaseFocusEffect> {
public:
    static void Describe(engine::Type<SizeDeltaFocusEffect>& type);
    engine::Ref<engine::RectTransform> rectTransform;
    bool useX = true;
    bool useY = true;
    engine::Vec2 referenceSize{100, 100};

protected:
    void SetEffect(float strength) override;
};

/// Registers the carousel's components.
void RegisterTypes();

}  // namespace SimpleUI::ScrollExtensions
