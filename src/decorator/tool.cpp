/*
 * Turns drags and taps on thumbnails into paint strokes on a wall or floor. A drag of a thumbnail
 * in the tool's own category goes to the drag base, whose hooks move the tool with the finger,
 * while the overlap callbacks record the surface under it. The circle grows while the tool rests
 * and shrinks as it moves; letting go over a surface grows it to full size before the result is
 * announced and the tool is parked. A tap runs its own sequence with overlaps switched off and
 * reports no surface.
 */
#include "decorator/tool.h"

#include <glm/geometric.hpp>

#include "decorator/background_maker_manager.h"
#include "decorator/thumbs.h"
#include "engine/animation/tween.h"
#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"
#include "shell/sound/sound.h"
#include "shell/utils/routines.h"

namespace BackgroundMaker {
namespace {
constexpr engine::Vec3 kParked{0, 10, 0};
constexpr float kFullCircle = 35;
constexpr float kShrinkSpeed = 75;
constexpr float kRestSeconds = 0.3F;
constexpr float kPopSeconds = 0.25F;
constexpr float kFloorTapY = -2;
}  // namespace

void BackgroundMakerTool::Describe(engine::Type<BackgroundMakerTool>& type) {
    type.Field("_categoryType", &Self::_categoryType).Field("_circle", &Self::_circle);
}

void BackgroundMakerTool::OnCreated() {
    Listen(BackgroundMakerThumb::OnThumbBeginDragAction, [this](BackgroundMakerThumb& thumb) {
        auto* manager = BackgroundMakerManager::Instance();
        // Cleared before the checks, so a drag that belongs to another category matches no
        // thumbnail in the two handlers below.
        _thumb = nullptr;
        if (!manager || manager->GetCategoryType() != _categoryType || thumb.CategoryType() != _categoryType) return;
        _thumb = &thumb;
        DragDropItemBase::OnBeginDrag(thumb.OnBeginDragEventData);
    });
    Listen(BackgroundMakerThumb::OnThumbDragAction, [this](BackgroundMakerThumb& thumb) {
        if (_thumb == &thumb) DragDropItemBase::OnDrag(thumb.OnDragEventData);
    });
    Listen(BackgroundMakerThumb::OnThumbEndDragAction, [this](BackgroundMakerThumb& thumb) {
        if (_thumb != &thumb) return;
        _thumb = nullptr;
        DragDropItemBase::OnEndDrag(thumb.OnEndDragEventData);
    });
    Listen(BackgroundMakerThumb::OnThumbClickAction, [this](BackgroundMakerThumb& thumb) { OnThumbClick(thumb); });
    if (_circle) _circle->SetActive(false);
}

void BackgroundMakerTool::InitIfNeeded(bool isInteractable) {
    DragDropItemBase::InitIfNeeded(isInteractable);
    // With the finger at (3, 2) the paint tool sits at (2.4, 3) and the floor tool at (1, 1).
    _fixedOffset = _categoryType == CategoryType::Paint ? engine::Vec2{-0.6F, 1.0F} : engine::Vec2{-2.0F, -1.0F};
}

void BackgroundMakerTool::SetCamera() {
    if (auto* manager = BackgroundMakerManager::Instance()) _camera = manager->Camera();
}

engine::Transform* BackgroundMakerTool::CurrentSurface() const {
    return _categoryType == CategoryType::Paint ? _currentWall.Get() : _currentFloor.Get();
}

// Without a circle the callback runs at once, so the steps that wait on it, such as committing the
// paint, still happen.
void BackgroundMakerTool::GrowCircle(float to, float speed, std::function<void()> done) {
    if (!_circle) {
        if (done) done();
        return;
    }
    engine::StopTweens(*_circle);
    engine::Tween(*_circle).Scale(to).AtSpeed(speed).With(engine::Ease::Linear).Then([done = std::move(done)] {
        if (done) done();
    });
}

void BackgroundMakerTool::OnBeginDragInternal() {
    if (_circle) {
        engine::StopTweens(*_circle);
        _circle->transform().SetLocalScale({1, 1, 1});
        _circle->SetActive(true);
    }
    _noTriggers = false;
}

engine::Routine BackgroundMakerTool::SyncPosition() {
    _isDragged = true;
    // The loop has no exit of its own. The move comes first, so WhileSyncPosition measures this
    // frame's position.
    while (true) {
        transform().SetPosition(FingerWorldPoint() + _fixedOffset);
        WhileSyncPosition();
        co_await engine::NextFrame();
    }
}

// Compares the position with the last one seen: a step under 0.0001 counts as rest. The two flags
// make each change act once, so a rest starts one timer and a move one shrink, not one per frame.
void BackgroundMakerTool::WhileSyncPosition() {
    if (!CurrentSurface()) return;
    const engine::Vec2 at = transform().position();
    const bool still = glm::length(at - _lastPosition) < 1e-4F;
    _lastPosition = at;
    if (still && !_isStationary) {
        _isStationary = true;
        _isMoving = false;
        ZeluCore::Utils::SetTimer(*this, kRestSeconds, [this] {
            // Checked again after 0.3 seconds: if the tool set off at 0.2 and is still moving, the
            // circle stays small.
            if (!_isMoving && _isDragged) GrowCircle(kFullCircle, EXPAND_SPEED);
        });
    } else if (!still && !_isMoving) {
        _isStationary = false;
        _isMoving = true;
        GrowCircle(1, kShrinkSpeed);
    }
}

void BackgroundMakerTool::OnEndDragInternal() {
    if (_circle) engine::StopTweens(*_circle);
    engine::Transform* surface = CurrentSurface();
    if (!surface) {
        OnToolEndDragAction(_categoryType, false, nullptr, false);
        PutAway();
        return;
    }
    OnToolPaintingAction();
    ZeluCore::sound::Play("Paint Roll");
    // Held apart from the current surface, which OnOverlapEnd may clear while the circle is still
    // growing.
    engine::Ref<engine::Transform> target(surface);
    GrowCircle(kFullCircle, EXPAND_SPEED, [this, target] {
        ZeluCore::sound::Play("Paint Done");
        OnToolEndDragAction(_categoryType, true, target.Get(), false);
        PutAway();
    });
}

void BackgroundMakerTool::PutAway() {
    if (_circle) {
        _circle->SetActive(false);
        _circle->transform().SetLocalScale({1, 1, 1});
    }
    transform().SetLocalPosition(kParked);
}

// The first matching surface is kept until OnOverlapEnd releases it, so the target doesn't flip
// between two walls touched at once.
void BackgroundMakerTool::OnOverlapStay(engine::physics::Collider2D& other) {
    if (_noTriggers) return;
    if (_categoryType == CategoryType::Paint && !_currentWall && other.object().CompareTag("Wall")) {
        _currentWall = engine::Ref<engine::Transform>(&other.transform());
    } else if (_categoryType == CategoryType::Floor && !_currentFloor && other.object().CompareTag("Floor")) {
        _currentFloor = engine::Ref<engine::Transform>(&other.transform());
    } else {
        return;
    }
    // Reached only when a surface has just been taken; a reset on each overlap call would hold the
    // circle at 1.
    if (_circle) {
        engine::StopTweens(*_circle);
        _circle->transform().SetLocalScale({1, 1, 1});
    }
}

void BackgroundMakerTool::OnOverlapEnd(engine::physics::Collider2D& other) {
    if (_currentWall.Get() == &other.transform()) _currentWall = {};
    if (_currentFloor.Get() == &other.transform()) _currentFloor = {};
}

void BackgroundMakerTool::OnThumbClick(BackgroundMakerThumb& thumb) {
    auto* manager = BackgroundMakerManager::Instance();
    if (!manager || manager->GetCategoryType() != _categoryType || thumb.CategoryType() != _categoryType || !_camera) {
        return;
    }
    // An overlap during the tap would take a surface and stop the circle's tween, whose end
    // commits the paint.
    _noTriggers = true;
    const engine::Vec2 camera = _camera->transform().position();
    transform().SetPosition({camera.x, _categoryType == CategoryType::Floor ? kFloorTapY : camera.y});
    transform().SetLocalScale({0, 0, 1});
    if (_circle) {
        engine::StopTweens(*_circle);
        _circle->transform().SetLocalScale({1, 1, 1});
        _circle->SetActive(true);
    }
    engine::Tween(object()).Scale(1.0F).Over(kPopSeconds).With(engine::Ease::OutBack);
    GrowCircle(kFullCircle, EXPAND_SPEED, [this] {
        OnToolEndDragAction(_categoryType, true, nullptr, true);
        engine::Tween(object()).Scale(0.0F).Over(kPopSeconds).With(engine::Ease::InBack).Then([this] {
            // Parked first, then set back to full size: the shrink left the scale at 0, and
            // OnBeginDragInternal restores only the circle's.
            PutAway();
            transform().SetLocalScale({1, 1, 1});
            _noTriggers = false;
        });
    });
}

}  // namespace BackgroundMaker
