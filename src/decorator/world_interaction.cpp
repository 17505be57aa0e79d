/*
 * Scrolls the room sideways, by a drag on its background or by an item held at the side of the
 * view, and slides the bin. The interaction manager's Init readies the finger tracker and both
 * zones. During an item drag the tracker sits under the finger, and its overlap with a zone raises
 * an event that the manager turns into a scrolling routine. Panning and zone scrolling both move
 * the camera's local x within _xRangeLimit, and both hold still while _isInteractable is false.
 * The bin works apart from them, on the item events.
 */
#include "decorator/world_interaction.h"

#include <algorithm>

#include "decorator/background_maker_manager.h"
#include "decorator/camera_view.h"
#include "decorator/item.h"
#include "decorator/thumbs.h"
#include "decorator/tool.h"
#include "decorator/touches.h"
#include "engine/animation/tween.h"
#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "shell/utils/routines.h"

namespace BackgroundMaker {
namespace {
constexpr float kRoomHalfWidth = 20.225F;
constexpr float kPanPixelsPerUnit = 100;
constexpr float kPressWindow = 0.1F;
constexpr float kBinInset = 0.325F;
constexpr float kBinDelay = 0.5F;
constexpr float kBinSwallow = 0.25F;
constexpr float kBinSlide = 0.15F;
}  // namespace

void BackgroundMakerFingerTracker::Init() {
    if (auto* manager = BackgroundMakerManager::Instance()) _camera = manager->Camera();
    Listen(BackgroundMakerItem::OnItemDragAction, [this](bool dragging) { _isDraggingItem = dragging; });
}

void BackgroundMakerFingerTracker::OnUpdate() {
    // With two or more fingers down the tracker stays where it was, so a second finger cannot make
    // it jump out of a zone.
    if (!_camera || GeneralUtils::TouchCount() >= 2) return;
    const auto touches = GeneralUtils::TouchPositions();
    if (_isDraggingItem && !touches.empty()) {
        transform().SetPosition(GeneralUtils::ScreenToWorld(*_camera, touches.front()));
    } else {
        // Going back to mid-view takes the tracker out of its zone when the drag ends, and the end
        // of that overlap stops the scrolling.
        transform().SetPosition(_camera->transform().position());
    }
}

void BackgroundMakerMoveZone::Describe(engine::Type<BackgroundMakerMoveZone>& type) {
    type.Field("_moveZoneType", &Self::_moveZoneType).Field("_collider", &Self::_collider);
}

void BackgroundMakerMoveZone::Init() {
    auto* manager = BackgroundMakerManager::Instance();
    if (!manager || !manager->Camera() || !_collider) return;
    const engine::Rect view = GeneralUtils::GetBounds(*manager->Camera());
    const float half = _collider->size().x / 2;
    // The centre lies half a width inside the edge, which keeps the whole strip in view: for a
    // view from -8 to 8 and a width of 1, right is 7.5 and left is -7.5.
    const float x = _moveZoneType == MoveZoneType::Right ? view.Max().x - half : view.min.x + half;
    // Zones ride with the camera: placed relative to it.
    const engine::Vec2 camera = manager->Camera()->transform().position();
    transform().SetLocalPosition(engine::Vec3{x - camera.x, -camera.y, 0});
}

void BackgroundMakerMoveZone::OnOverlapBegin(engine::physics::Collider2D& other) {
    // Only the finger tracker counts; items and tools pass the zones unheard.
    if (other.object().Get<BackgroundMakerFingerTracker>()) OnMoveZoneTriggerAction(_moveZoneType, true);
}

void BackgroundMakerMoveZone::OnOverlapEnd(engine::physics::Collider2D& other) {
    if (other.object().Get<BackgroundMakerFingerTracker>()) OnMoveZoneTriggerAction(_moveZoneType, false);
}

void BackgroundMakerWorldInteractionManager::Describe(engine::Type<BackgroundMakerWorldInteractionManager>& type) {
    type.Field("_fingerTracker", &Self::_fingerTracker)
        .Field("_leftMoveZone", &Self::_leftMoveZone)
        .Field("_rightMoveZone", &Self::_rightMoveZone);
}

void BackgroundMakerWorldInteractionManager::Init() {
    auto* manager = BackgroundMakerManager::Instance();
    _camera = manager ? manager->Camera() : nullptr;
    if (_camera) {
        const engine::Vec2 screen = engine::World::Current().screenSize();
        // The camera may move until the view's edge meets the room's. Half the view is aspect
        // ratio times orthographic size, so 2000 by 1000 pixels at size 5 leaves 20.225 - 10 =
        // 10.225. The floor of 0 serves views wider than the room: std::clamp needs a low limit
        // that is not above the high one.
        _xRangeLimit = std::max(0.0F, kRoomHalfWidth - screen.x / screen.y * _camera->orthographicSize);
    }
    if (_fingerTracker) _fingerTracker->Init();
    if (_leftMoveZone) _leftMoveZone->Init();
    if (_rightMoveZone) _rightMoveZone->Init();
    Listen(BackgroundMakerMoveZone::OnMoveZoneTriggerAction, [this](MoveZoneType type, bool entered) {
        // MoveZones does not end by itself, so the running scroll is stopped on leaving a zone and
        // also before a new one starts.
        StopRoutine(_moveZonesRoutine);
        if (entered) _moveZonesRoutine = StartRoutine(MoveZones(type));
    });
    Listen(BackgroundMakerThumb::OnThumbClickAction, [this](BackgroundMakerThumb&) {
        auto* manager = BackgroundMakerManager::Instance();
        // For a surface category the background stops reacting until a tool's drag ends, the one
        // event here that sets the flag again.
        if (manager && IsSurface(manager->GetCategoryType())) _isInteractable = false;
    });
    Listen(BackgroundMakerTool::OnToolPaintingAction, [this] { _isInteractable = false; });
    Listen(BackgroundMakerTool::OnToolEndDragAction,
           [this](CategoryType, bool, engine::Transform*, bool) { _isInteractable = true; });
}

void BackgroundMakerWorldInteractionManager::OnPointerDown(engine::ui::PointerEvent& /*event*/) {
    if (!_isInteractable) return;
    ++_touchCount;
    StopRoutine(_touchCountRoutine);
    // Each press restarts the window, so fingers landing together are counted together: presses at
    // 0 and 0.06 s are judged at 0.16 s with a count of 2, and nothing is deselected.
    _touchCountRoutine = StartRoutine(TouchWindow());
}

engine::Routine BackgroundMakerWorldInteractionManager::TouchWindow() {
    co_await engine::Seconds(kPressWindow);
    if (_touchCount == 1) OnDeselectAction();
    _touchCount = 0;
}

void BackgroundMakerWorldInteractionManager::OnBeginDrag(engine::ui::PointerEvent& event) {
    Pan(event);
}

void BackgroundMakerWorldInteractionManager::OnDrag(engine::ui::PointerEvent& event) {
    Pan(event);
}

void BackgroundMakerWorldInteractionManager::GetDragFromItem(engine::ui::PointerEvent& event) {
    OnDeselectAction();
    Pan(event);
}

void BackgroundMakerWorldInteractionManager::Pan(const engine::ui::PointerEvent& event) {
    if (!_isInteractable || !_camera || GeneralUtils::TouchCount() > 1) return;
    auto& camera = _camera->transform();
    engine::Vec3 at = camera.localPosition();
    // The room follows the finger: a drag of 50 pixels to the right moves the camera 0.5 units to
    // the left.
    at.x = std::clamp(at.x - event.delta.x / kPanPixelsPerUnit, -_xRangeLimit, _xRangeLimit);
    camera.SetLocalPosition(at);
}

engine::Routine BackgroundMakerWorldInteractionManager::MoveZones(MoveZoneType type) {
    while (true) {
        // While interaction is off the routine idles from frame to frame instead of ending, so
        // scrolling resumes if the tracker is still in the zone.
        if (_isInteractable && _camera) {
            auto& camera = _camera->transform();
            engine::Vec3 at = camera.localPosition();
            // Scaling by frame time keeps the speed at 4 units a second: a frame of 0.02 s moves
            // 0.08.
            const float step = MOVE_ZONE_SPEED * engine::World::Current().deltaTime();
            at.x = std::clamp(at.x + (type == MoveZoneType::Left ? -step : step), -_xRangeLimit, _xRangeLimit);
            camera.SetLocalPosition(at);
        }
        co_await engine::NextFrame();
    }
}

void BackgroundMakerBin::Init() {
    auto* manager = BackgroundMakerManager::Instance();
    if (manager && manager->Camera()) {
        const engine::Rect view = GeneralUtils::GetBounds(*manager->Camera());
        const engine::Vec2 camera = manager->Camera()->transform().position();
        transform().SetLocalPosition(engine::Vec3{view.min.x + kBinInset - camera.x, INITIAL_Y_POSITION, 0});
    }
    Listen(BackgroundMakerItem::OnItemDragAction, [this](bool dragging) {
        if (dragging) {
            _toAnimateIn = true;
            ZeluCore::Utils::SetTimer(*this, kBinDelay, [this] {
                // The flag is read when the timer fires, so a drag that has ended by then, with no
                // new one begun, does not bring the bin in.
                if (_toAnimateIn) Slide(true);
            });
        } else {
            _toAnimateIn = false;
            if (_toAnimateOut) Slide(false);
        }
    });
    Listen(BackgroundMakerItem::OnItemThrowInBinAction, [this] {
        // A drag end announced after this finds the flag false and leaves the bin in place. The
        // timer slides it out 0.25 s later, and Slide(false) sets the flag again for the next
        // drag.
        _toAnimateOut = false;
        ZeluCore::Utils::SetTimer(*this, kBinSwallow, [this] { Slide(false); });
    });
}

void BackgroundMakerBin::Slide(bool in) {
    // Ends a slide still under way, so that two tweens do not pull the bin in opposite directions.
    engine::StopTweens(object());
    engine::Tween(object()).MoveLocalY(in ? FINAL_Y_POSITION : INITIAL_Y_POSITION).Over(kBinSlide);
    if (!in) _toAnimateOut = true;
}

}  // namespace BackgroundMaker
