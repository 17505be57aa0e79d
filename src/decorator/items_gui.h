#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace BackgroundMaker {

class BackgroundMakerItem;
enum class HandleType { Top = 0, Bottom = 1 };
constexpr auto EnumNames(HandleType) {
    return std::to_array<std::pair<std::string_view, HandleType>>(
        {{"Top", HandleType::Top}, {"Bottom", HandleType::Bottom}});
}

/// A corner handle of the selected item: dragging it scales the item about the opposite corner.
class BackgroundMakerItemHandle : public engine::Extends<BackgroundMakerItemHandle, engine::Component>,
                                  public engine::ui::BeginDragHandler,
                                  public engine::ui::DragHandler,
                                  public engine::ui::EndDragHandler {
public:
    static void Describe(engine::Type<BackgroundMakerItemHandle>& type);
    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnEndDrag(engine::ui::PointerEvent& event) override;

private:
    HandleType _handleType = HandleType::Top;
    engine::Ref<engine::Object> _otherHandle;
    engine::Ref<BackgroundMakerItem> _item;
    engine::Vec2 _grab{};
    float _initialMagnitude = 1;
};

/// A round button below the selected item: flip, or in front of / behind the neighbours.
class BackgroundMakerItemButton : public engine::Extends<BackgroundMakerItemButton, engine::Component>,
                                  public engine::ui::PointerClickHandler {
public:
    static void Describe(engine::Type<BackgroundMakerItemButton>& type);
    void OnPointerClick(engine::ui::PointerEvent& event) override;

private:
    bool _isFlip = true;
};

/// The helpers around the selected item: two scale handles and the flip and layer-order buttons. While the item is
/// being scaled the helpers' pictures and touch areas are off, and still copies of them stand in their places.
class BackgroundMakerItemsGUIManager : public engine::Extends<BackgroundMakerItemsGUIManager, engine::Component> {
public:
    static void Describe(engine::Type<BackgroundMakerItemsGUIManager>& type);
    static BackgroundMakerItemsGUIManager* Instance() { return instance_; }

    void Init();
    BackgroundMakerItem* SelectedItem() const { return _selectedItem.Get(); }
    void SetUpSortingOrderButtonChildren(bool isFront);
    /// Places the helpers around the selected item now.
    void RepositionAllHelpers();

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void SetHelpersActive(bool visible);
    void SetFauxHelpersActive(bool visible);
    bool IsCeilingItemSelected() const;

    inline static BackgroundMakerItemsGUIManager* instance_ = nullptr;
    engine::Ref<BackgroundMakerItem> _selectedItem;
    engine::Ref<engine::Object> _topHandle, _bottomHandle, _flipButton, _sortingOrderButton;
    engine::Ref<engine::Object> _sortingOrderFront, _sortingOrderBack;
    engine::Ref<engine::Object> _fauxTopHandle, _fauxBottomHandle, _fauxFlipButton, _fauxSortingOrderButton;
    engine::Ref<engine::Object> _fauxSortingOrderFront, _fauxSortingOrderBack;
    bool _visible = false;
    bool _isScaling = false;
};

}  // namespace BackgroundMaker
