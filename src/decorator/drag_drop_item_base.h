#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace engine {
class Camera;
}

namespace BackgroundMaker {

/// The base of the decorator's draggable scene objects, the items and the painting tools: while a drag lasts the
/// object follows the finger in the world; a tap wobbles it and sends it home. A drag that begins while the object
/// can't be used is swallowed whole, up to its end.
class DragDropItemBase : public engine::Extends<DragDropItemBase, engine::Component>,
                         public engine::ui::BeginDragHandler,
                         public engine::ui::DragHandler,
                         public engine::ui::EndDragHandler,
                         public engine::ui::PointerClickHandler {
public:
    static void Describe(engine::Type<DragDropItemBase>& type);

    bool IsInteractable = false;
    bool IsDragged() const { return _isDragged; }

    /// Only the first call counts: it takes the camera and the interactable flag.
    virtual void InitIfNeeded(bool isInteractable);

    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnEndDrag(engine::ui::PointerEvent& event) override;
    void OnPointerClick(engine::ui::PointerEvent& event) override;

protected:
    virtual void SetCamera() = 0;
    /// One step a frame until stopped: the object follows the finger, keeping the offset it was grabbed at.
    virtual engine::Routine SyncPosition();
    virtual void WhileSyncPosition() {}
    virtual void OnBeginDragInternal() {}
    virtual void OnEndDragInternal() {}
    virtual void OnPointerClickInternal();
    void AnimateRotate();
    void CheckIfNeededToReturnToInitialPosition();
    float ReturnToInitialPosition();
    void OnCompleteReturnToInitialPosition() { IsInteractable = true; }
    void StartSyncPosition();
    void StopSyncPosition();
    /// The finger's point in the world now.
    engine::Vec2 FingerWorldPoint() const;

    bool _isInited = false;
    bool _isDragged = false;
    bool _isPressedWhileNotInteractable = false;
    engine::Vec3 _initialPosition{};
    engine::Camera* _camera = nullptr;
    engine::RoutineHandle _syncPositionRoutine;
    engine::Vec2 _fixedOffset{};
    /// Where the finger is, screen pixels from the bottom left, as the last pointer event said.
    engine::Vec2 _fingerScreen{};
};

}  // namespace BackgroundMaker
