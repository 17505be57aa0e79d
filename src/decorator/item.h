#pragma once

#include <string>
#include <vector>

#include "decorator/catalogue.h"
#include "decorator/drag_drop_item_base.h"
#include "engine/core/event.h"
#include "engine/graphics/sorting.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/collider.h"

namespace BackgroundMaker {

class BackgroundMakerItem;

/// What an item derives once from its model.
struct ItemProperties {
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    WorldCore::SpecificBehaviourType SpecificBehaviourType = WorldCore::SpecificBehaviourType::None;
    std::string SortingLayerName;
    engine::Vec3 HandlesPadding{};
    float ButtonsPadding = 0;
    float BottomScaleLimit = 0;
    float TopScaleLimit = 0;
    /// Half the picture's size in world units at scale 1.
    engine::Vec3 SpriteHalfVector{};
    BackgroundMaker::CategoryType CategoryType = BackgroundMaker::CategoryType::None;
    const WorldCore::ItemModel* Item = nullptr;
    int ID = 0;
    /// The large item this one is stacked on; it is always the item whose picture holds this one's root.
    engine::Ref<BackgroundMakerItem> LargeItem;
};

/// One decoration placed in the pizzeria. The root carries this and a sorting group; its child carries the
/// picture and the touch area. Dragging moves the root, pinching and the handles scale the picture, the selection
/// punch scales the root. Small items stacked on a large one live under the large one's picture.
class BackgroundMakerItem : public engine::Extends<BackgroundMakerItem, DragDropItemBase>,
                            public engine::ui::PointerDownHandler {
public:
    static void Describe(engine::Type<BackgroundMakerItem>& type);

    static constexpr const char* ON_DRAG_SORTING_LAYER_NAME = "AboveUI";
    static constexpr const char* ON_REST_HELPERS_SORTING_LAYER_NAME = "AboveItems";
    static constexpr float SCALE_LERP_DURATION = 0.5F;

    inline static engine::Event<BackgroundMakerItem&, bool> OnResetStateAction;
    inline static engine::Event<bool, BackgroundMakerItem&> OnScaleAction;
    inline static engine::Event<bool> OnItemDragAction;
    inline static engine::Event<> OnItemThrowInBinAction;
    inline static engine::Event<bool, BackgroundMakerItem&> OnItemSetSelectedAction;
    inline static engine::Event<bool> OnHelpersSetActiveAction;
    inline static engine::Event<std::string> OnHelpersSetSortingLayerNameAction;
    inline static engine::Event<bool> OnFauxHelpersSetActiveAction;

    void Init(const WorldCore::ItemModel& model);
    void OnInitByClick();
    void OnInitByLoad(int id, BackgroundMakerItem* largeItem);

    ItemProperties& Properties() { return _properties; }
    const ItemProperties& Properties() const { return _properties; }
    engine::SpriteRenderer& Sprite() const { return *_spriteRenderer; }
    engine::Transform& SpriteTransform() const;
    engine::physics::PolygonCollider2D* Collider() const { return _collider; }
    bool IsSelected() const { return _isSelected; }
    bool IsPunchingScale() const { return _isPunchingScale; }

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnEndDrag(engine::ui::PointerEvent& event) override;

    void TriggerOnScaleAction(bool isScaling);
    void OnFlipButtonClick();
    void OnSortingOrderButtonClick();
    void OnDeselect();
    /// Mirrors the picture's touch area, as a flip of the picture asks.
    void MirrorCollider();

    // Stacking and layer order.
    std::vector<BackgroundMakerItem*> GetSiblingItems() const;
    void SetSortingOrder(int order);
    int SortingOrder() const;
    void NewLargeItemCheck(bool isFront);
    /// The items whose roots sit directly under this item's picture: the small items stacked on it.
    std::vector<BackgroundMakerItem*> StackedItems() const;

    /// Told by the picture's touch area.
    void OnOverlapBegin(engine::physics::Collider2D& other);
    void OnOverlapEnd(engine::physics::Collider2D& other);

protected:
    void OnUpdate() override;
    void SetCamera() override;
    engine::Routine SyncPosition() override;
    void OnBeginDragInternal() override;
    void OnEndDragInternal() override;
    void OnPointerClickInternal() override;

private:
    void ResetAllItemsInSceneAndUpdateOwn(bool isDrag);
    void OnResetState(BackgroundMakerItem& selected, bool isDrag);
    void OnItemDrag(bool isDragging);
    void OnScale(bool isScaling, BackgroundMakerItem& item);
    void AnimatePunchScale();
    void ThrowInBin();
    void CenterItem();
    void UpdatePinch();
    float CeilingY() const;
    void LeaveLargeItem();
    /// Puts a stacked item back among the unstacked ones, at once.
    void ReturnToOriginalParent();
    engine::Routine ReturnToOriginalParentAfterPunch();
    void AttachTo(BackgroundMakerItem& large);
    int HighestSiblingOrder() const;
    static BackgroundMakerItem* ItemOf(engine::physics::Collider2D& collider);

    engine::Ref<engine::SortingGroup> _sortingGroup;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::physics::PolygonCollider2D* _collider = nullptr;
    ItemProperties _properties;
    WorldCore::SpecificBehaviourType _specificBehaviourType = WorldCore::SpecificBehaviourType::None;
    float _initialScale = 1;
    float _ceilingYPosition = 0;
    bool _isSelected = false;
    bool _isInBin = false;
    bool _isFirstDrag = true;
    double _timeOnPointerDown = -1;
    bool _moveEventDataToWorldInteractionManager = false;
    bool _isPunchingScale = false;
    bool _isPinching = false;
    float _lastMagnitude = 0;
    float _scaleLerpTimeElapsed = 0;
    engine::Object* _parent = nullptr;
    engine::Ref<BackgroundMakerItem> _previousLargeItem;
    std::vector<engine::Ref<BackgroundMakerItem>> _frontLargeItems;
    std::vector<engine::Ref<BackgroundMakerItem>> _backLargeItems;
    /// Large items whose touch areas overlap this small item's now, in the order they began to.
    std::vector<engine::Ref<BackgroundMakerItem>> _overlappingLargeItems;
    engine::RoutineHandle _returnRoutine;
    bool _returnPending = false;
    engine::ui::PointerEvent _lastEvent;
};

/// On an item's picture: hands the overlaps of its touch area to the item.
class BackgroundMakerItemTrigger : public engine::Extends<BackgroundMakerItemTrigger, engine::Component>,
                                   public engine::physics::TriggerListener {
public:
    static void Describe(engine::Type<BackgroundMakerItemTrigger>& /*type*/) {}
    void OnOverlapBegin(engine::physics::Collider2D& other) override;
    void OnOverlapEnd(engine::physics::Collider2D& other) override;
};

}  // namespace BackgroundMaker
