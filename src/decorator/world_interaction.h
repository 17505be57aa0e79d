#pragma once

#include <string_view>
#include <utility>

#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace engine {
class Camera;
}

namespace BackgroundMaker {

class BackgroundMakerThumb;
enum class MoveZoneType { None = 0, Right = 1, Left = 2 };
constexpr auto EnumNames(MoveZoneType) {
    using M = MoveZoneType;
    return std::to_array<std::pair<std::string_view, M>>({{"None", M::None}, {"Right", M::Right}, {"Left", M::Left}});
}

/// Follows the finger while an item is dragged, so that the edge zones can feel it; rests mid-view otherwise.
class BackgroundMakerFingerTracker : public engine::Extends<BackgroundMakerFingerTracker, engine::Component> {
public:
    static void Describe(engine::Type<BackgroundMakerFingerTracker>& /*type*/) {}
    void Init();

protected:
    void OnUpdate() override;

private:
    engine::Camera* _camera = nullptr;
    bool _isDraggingItem = false;
};

/// A strip at an edge of the view: the finger tracker entering it scrolls the room that way.
class BackgroundMakerMoveZone : public engine::Extends<BackgroundMakerMoveZone, engine::Component>,
                                public engine::physics::TriggerListener {
public:
    static void Describe(engine::Type<BackgroundMakerMoveZone>& type);
    inline static engine::Event<MoveZoneType, bool> OnMoveZoneTriggerAction;
    void Init();
    void OnOverlapBegin(engine::physics::Collider2D& other) override;
    void OnOverlapEnd(engine::physics::Collider2D& other) override;

private:
    MoveZoneType _moveZoneType = MoveZoneType::None;
    engine::Ref<engine::physics::BoxCollider2D> _collider;
};

/// The room's background: a drag pans the camera, a single short press deselects, and an item dragged to an edge
/// scrolls the room.
class BackgroundMakerWorldInteractionManager
    : public engine::Extends<BackgroundMakerWorldInteractionManager, engine::Component>,
      public engine::ui::PointerDownHandler,
      public engine::ui::BeginDragHandler,
      public engine::ui::DragHandler,
      public engine::ui::EndDragHandler {
public:
    static void Describe(engine::Type<BackgroundMakerWorldInteractionManager>& type);
    inline static engine::Event<> OnDeselectAction;
    static constexpr float MOVE_ZONE_SPEED = 4;

    void Init();
    void GetDragFromItem(engine::ui::PointerEvent& event);
    bool IsInteractable() const { return _isInteractable; }

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnEndDrag(engine::ui::PointerEvent& /*event*/) override {}

private:
    void Pan(const engine::ui::PointerEvent& event);
    engine::Routine TouchWindow();
    engine::Routine MoveZones(MoveZoneType type);

    engine::Ref<BackgroundMakerFingerTracker> _fingerTracker;
    engine::Ref<BackgroundMakerMoveZone> _leftMoveZone;
    engine::Ref<BackgroundMakerMoveZone> _rightMoveZone;
    bool _isInteractable = true;
    int _touchCount = 0;
    engine::RoutineHandle _touchCountRoutine;
    engine::RoutineHandle _moveZonesRoutine;
    engine::Camera* _camera = nullptr;
    float _xRangeLimit = 0;
};

/// The bin slides in while an item is dragged and swallows one let go over it.
class BackgroundMakerBin : public engine::Extends<BackgroundMakerBin, engine::Component> {
public:
    static void Describe(engine::Type<BackgroundMakerBin>& /*type*/) {}
    static constexpr float INITIAL_Y_POSITION = 6.5F;
    static constexpr float FINAL_Y_POSITION = 4.85F;
    void Init();

private:
    void Slide(bool in);
    bool _toAnimateIn = false;
    bool _toAnimateOut = true;
};

}  // namespace BackgroundMaker
