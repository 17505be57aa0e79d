/*
 * Pointer events store the finger's screen position, and a routine started when a drag begins
 * moves the object to it frame by frame. `IsInteractable` gates drags and taps: the wobble and the
 * trip home clear it, and arriving home sets it again. `InitIfNeeded` comes before use, because it
 * lets the derived class supply the camera; with a null camera, screen pixels are taken as world
 * units.
 */
#include "decorator/drag_drop_item_base.h"

#include <glm/geometric.hpp>

#include "decorator/camera_view.h"
#include "engine/animation/tween.h"
#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace BackgroundMaker {
namespace {
constexpr float kWobbleAngle = 15;
constexpr float kWobbleSeconds = 0.5F;
constexpr float kReturnSeconds = 0.5F;
constexpr float kSamePlace = 1e-5F;
}  // namespace

void DragDropItemBase::Describe(engine::Type<DragDropItemBase>& type) {
    type.Field("_initialPosition", &Self::_initialPosition).Field("_fixedOffset", &Self::_fixedOffset);
}

void DragDropItemBase::InitIfNeeded(bool isInteractable) {
    if (_isInited) return;
    SetCamera();
    IsInteractable = isInteractable;
    _isInited = true;
}

void DragDropItemBase::OnBeginDrag(engine::ui::PointerEvent& event) {
    _fingerScreen = event.position;
    if (!IsInteractable) {
        // Remembered until the drag ends, so an object that becomes interactable halfway doesn't
        // get an end without a beginning.
        _isPressedWhileNotInteractable = true;
        return;
    }
    StartSyncPosition();
    OnBeginDragInternal();
}

void DragDropItemBase::OnDrag(engine::ui::PointerEvent& event) {
    // Only the position is stored; `SyncPosition` reads it on its next step.
    _fingerScreen = event.position;
}

void DragDropItemBase::OnEndDrag(engine::ui::PointerEvent& event) {
    _fingerScreen = event.position;
    if (_isPressedWhileNotInteractable) {
        _isPressedWhileNotInteractable = false;
        return;
    }
    if (!IsInteractable) return;
    StopSyncPosition();
    OnEndDragInternal();
}

void DragDropItemBase::OnPointerClick(engine::ui::PointerEvent& event) {
    if (event.dragging || !IsInteractable || _isPressedWhileNotInteractable) return;
    OnPointerClickInternal();
}

void DragDropItemBase::OnPointerClickInternal() {
    AnimateRotate();
}

void DragDropItemBase::StartSyncPosition() {
    // A routine left from an earlier drag would move the object as well.
    StopSyncPosition();
    _syncPositionRoutine = StartRoutine(SyncPosition());
}

void DragDropItemBase::StopSyncPosition() {
    // Cleared here because the routine loops forever and never gets to clear it itself.
    _isDragged = false;
    StopRoutine(_syncPositionRoutine);
}

engine::Vec2 DragDropItemBase::FingerWorldPoint() const {
    return _camera ? GeneralUtils::ScreenToWorld(*_camera, _fingerScreen) : _fingerScreen;
}

engine::Routine DragDropItemBase::SyncPosition() {
    _isDragged = true;
    // Measured once, at the grab: finger at (3, 2) and object at (1, 1) give (2, 1), so a finger
    // at (5, 2) puts the object at (3, 1), plus `_fixedOffset`.
    const engine::Vec2 offset = FingerWorldPoint() - transform().position();
    while (true) {
        transform().SetPosition(FingerWorldPoint() - offset + _fixedOffset);
        // Runs after the move, so an override sees this frame's position.
        WhileSyncPosition();
        co_await engine::NextFrame();
    }
}

void DragDropItemBase::AnimateRotate() {
    IsInteractable = false;
    // A swing about z to one side, through to the other and back, its first side drawn at random.
    const float angle = engine::World::Current().RandomRange(0, 2) == 0 ? -kWobbleAngle : kWobbleAngle;
    // Each leg aims at an angle counted from this one, so the swing ends where it began. The legs
    // turn 15, 30 and 15 degrees in 0.125, 0.25 and 0.125 seconds, a steady 120 degrees a second.
    const float base = transform().localEulerAngles().z;
    engine::Tween(object())
        .RotateZ(base + angle)
        .Over(kWobbleSeconds / 4)
        .With(engine::Ease::Linear)
        .Then([self = engine::Ref<DragDropItemBase>(this), base, angle] {
            if (!self) return;
            engine::Tween(self->object())
                .RotateZ(base - angle)
                .Over(kWobbleSeconds / 2)
                .With(engine::Ease::Linear)
                .Then([self, base] {
                    if (!self) return;
                    engine::Tween(self->object())
                        .RotateZ(base)
                        .Over(kWobbleSeconds / 4)
                        .With(engine::Ease::Linear)
                        .Then([self] {
                            if (self) self->CheckIfNeededToReturnToInitialPosition();
                        });
                });
        });
}

void DragDropItemBase::CheckIfNeededToReturnToInitialPosition() {
    // An object already home is released at once instead of staying locked for a half-second move
    // to the same place.
    if (glm::length(transform().localPosition() - _initialPosition) < kSamePlace) {
        OnCompleteReturnToInitialPosition();
    } else {
        ReturnToInitialPosition();
    }
}

float DragDropItemBase::ReturnToInitialPosition() {
    IsInteractable = false;
    engine::Tween(object()).MoveLocal(_initialPosition).Over(kReturnSeconds).With(engine::Ease::Linear).Then([this] {
        OnCompleteReturnToInitialPosition();
    });
    return kReturnSeconds;
}

}  // namespace BackgroundMaker
