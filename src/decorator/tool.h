#pragma once

#include "decorator/catalogue.h"
#include "decorator/drag_drop_item_base.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace BackgroundMaker {

class BackgroundMakerThumb;

/// A painting tool, the wall roller or the floor brush: parked out of view until a thumbnail of its category is
/// pulled, it then follows the finger with a circle that shows the new look under it, and commits that look to
/// the wall or floor it is let go over. A tap on a thumbnail paints the side in view without a drag.
class BackgroundMakerTool : public engine::Extends<BackgroundMakerTool, DragDropItemBase>,
                            public engine::physics::TriggerListener {
public:
    static void Describe(engine::Type<BackgroundMakerTool>& type);

    /// (category, painted, the wall or floor let go over or none after a tap, started by a tap)
    inline static engine::Event<CategoryType, bool, engine::Transform*, bool> OnToolEndDragAction;
    inline static engine::Event<> OnToolPaintingAction;
    static constexpr float EXPAND_SPEED = 65;

    void InitIfNeeded(bool isInteractable) override;
    CategoryType Category() const { return _categoryType; }
    engine::Transform* CurrentSurface() const;

    void OnOverlapStay(engine::physics::Collider2D& other) override;
    void OnOverlapEnd(engine::physics::Collider2D& other) override;

protected:
    void OnCreated() override;
    void SetCamera() override;
    engine::Routine SyncPosition() override;
    void WhileSyncPosition() override;
    void OnBeginDragInternal() override;
    void OnEndDragInternal() override;

private:
    void OnThumbClick(BackgroundMakerThumb& thumb);
    void PutAway();
    void GrowCircle(float to, float speed, std::function<void()> done = {});

    CategoryType _categoryType = CategoryType::Paint;
    engine::Ref<engine::Object> _circle;
    const BackgroundMakerThumb* _thumb = nullptr;
    engine::Vec2 _lastPosition{};
    bool _isStationary = false;
    bool _isMoving = false;
    engine::Ref<engine::Transform> _currentWall;
    engine::Ref<engine::Transform> _currentFloor;
    bool _noTriggers = false;
};

}  // namespace BackgroundMaker
