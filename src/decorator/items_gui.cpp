#include "decorator/items_gui.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "decorator/background_maker_manager.h"
#include "decorator/general_utils.h"
#include "decorator/item.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "shell/sound/sound_manager.h"

namespace BackgroundMaker {
namespace {
// The buttons' height below the picture, in world units.
constexpr float kButtonHeight = 1.1F;
constexpr float kButtonHalfWidth = 0.65F;

engine::Vec2 FingerWorld(const engine::ui::PointerEvent& event) {
    auto* manager = BackgroundMakerManager::Instance();
    return manager && manager->Camera() ? GeneralUtils::ScreenToWorld(*manager->Camera(), event.position)
                                        : event.worldPosition;
}
}  // namespace

void BackgroundMakerItemHandle::Describe(engine::Type<BackgroundMakerItemHandle>& type) {
    type.Field("_handleType", &Self::_handleType).Field("_otherHandle", &Self::_otherHandle);
}

void BackgroundMakerItemHandle::OnBeginDrag(engine::ui::PointerEvent& event) {
    auto* gui = BackgroundMakerItemsGUIManager::Instance();
    if (!gui || !gui->SelectedItem()) return;
    _item = engine::Ref<BackgroundMakerItem>(gui->SelectedItem());
    const auto half = _item->Properties().SpriteHalfVector;
    _initialMagnitude = std::max(0.01F, glm::length(engine::Vec2{half.x, half.y}) * 2);
    _grab = FingerWorld(event) - transform().position();
    _item->TriggerOnScaleAction(true);
}

void BackgroundMakerItemHandle::OnDrag(engine::ui::PointerEvent& event) {
    if (!_item || !_otherHandle) return;
    const auto& properties = _item->Properties();
    const float sign = _handleType == HandleType::Top ? -1.0F : 1.0F;
    const engine::Vec2 padding{properties.HandlesPadding.x, properties.HandlesPadding.y};
    const engine::Vec2 corner = FingerWorld(event) - _grab + padding * sign;
    const engine::Vec2 pivot = _otherHandle->transform().position() - padding * sign;
    const engine::Vec2 centre = _item->SpriteTransform().position();
    const engine::Vec2 away = corner - centre;
    // A corner pulled across the centre into the opposite quarter leaves the size as it is.
    const bool allowed = _handleType == HandleType::Top ? (away.x > 0 || away.y > 0) : (away.x <= 0 || away.y < 0);
    if (!allowed) return;
    const float scale = std::clamp(glm::length(corner - pivot) / _initialMagnitude, properties.BottomScaleLimit,
                                   properties.TopScaleLimit);
    GeneralUtils::ScaleFromPivot(_item->SpriteTransform(), engine::Vec3(scale), pivot);
    if (auto* gui = BackgroundMakerItemsGUIManager::Instance()) gui->RepositionAllHelpers();
}

void BackgroundMakerItemHandle::OnEndDrag(engine::ui::PointerEvent& /*event*/) {
    // The finger that held the handle lifted: the scaling ends, whatever other fingers touch.
    if (_item) _item->TriggerOnScaleAction(false);
    _item = {};
}

void BackgroundMakerItemButton::Describe(engine::Type<BackgroundMakerItemButton>& type) {
    type.Field("_isFlip", &Self::_isFlip);
}

void BackgroundMakerItemButton::OnPointerClick(engine::ui::PointerEvent& /*event*/) {
    auto* gui = BackgroundMakerItemsGUIManager::Instance();
    if (!gui || !gui->SelectedItem()) return;
    if (auto* sound = ZeluCore::SoundManager::instance) sound->Play("Item Button Press");
    if (_isFlip) {
        gui->SelectedItem()->OnFlipButtonClick();
    } else {
        gui->SelectedItem()->OnSortingOrderButtonClick();
        const auto siblings = gui->SelectedItem()->GetSiblingItems();
        int top = gui->SelectedItem()->SortingOrder();
        for (auto* sibling : siblings) top = std::max(top, sibling->SortingOrder());
        gui->SetUpSortingOrderButtonChildren(gui->SelectedItem()->SortingOrder() == top);
    }
}

void BackgroundMakerItemsGUIManager::Describe(engine::Type<BackgroundMakerItemsGUIManager>& type) {
    type.Field("_topHandle", &Self::_topHandle)
        .Field("_bottomHandle", &Self::_bottomHandle)
        .Field("_flipButton", &Self::_flipButton)
        .Field("_sortingOrderButton", &Self::_sortingOrderButton)
        .Field("_sortingOrderFront", &Self::_sortingOrderFront)
        .Field("_sortingOrderBack", &Self::_sortingOrderBack);
}

void BackgroundMakerItemsGUIManager::Init() {
    instance_ = this;
    SetHelpersActive(false);
    Listen(BackgroundMakerItem::OnItemSetSelectedAction, [this](bool selected, BackgroundMakerItem& item) {
        if (!selected) {
            if (_selectedItem.Get() == &item) _selectedItem = {};
            return;
        }
        _selectedItem = engine::Ref<BackgroundMakerItem>(&item);
        RepositionAllHelpers();
    });
    Listen(BackgroundMakerItem::OnHelpersSetActiveAction, [this](bool visible) { SetHelpersActive(visible); });
    Listen(BackgroundMakerItem::OnScaleAction, [this](bool scaling, BackgroundMakerItem&) { _isScaling = scaling; });
    Listen(BackgroundMakerItem::OnHelpersSetSortingLayerNameAction, [this](const std::string& layer) {
        for (const auto& helper : {_topHandle, _bottomHandle, _flipButton, _sortingOrderButton}) {
            if (!helper) continue;
            for (auto* sprite : helper->GetAllInChildren<engine::SpriteRenderer>(true))
                sprite->sortingLayerName = layer;
        }
    });
}

void BackgroundMakerItemsGUIManager::OnDestroyed() {
    if (instance_ == this) instance_ = nullptr;
}

void BackgroundMakerItemsGUIManager::SetHelpersActive(bool visible) {
    _visible = visible;
    const bool ceiling =
        _selectedItem && _selectedItem->Properties().SpecificBehaviourType == WorldCore::SpecificBehaviourType::Ceiling;
    // While scaling the handle that is held stays in play; the buttons step aside.
    if (_topHandle) _topHandle->SetActive((visible || _isScaling) && !ceiling && _selectedItem);
    if (_bottomHandle) _bottomHandle->SetActive((visible || _isScaling) && _selectedItem);
    if (_flipButton) _flipButton->SetActive(visible && _selectedItem);
    if (_sortingOrderButton) _sortingOrderButton->SetActive(visible && _selectedItem);
}

void BackgroundMakerItemsGUIManager::SetUpSortingOrderButtonChildren(bool isFront) {
    if (_sortingOrderFront) _sortingOrderFront->SetActive(isFront);
    if (_sortingOrderBack) _sortingOrderBack->SetActive(!isFront);
}

void BackgroundMakerItemsGUIManager::OnUpdate() {
    if (_selectedItem && (_visible || _isScaling)) RepositionAllHelpers();
}

void BackgroundMakerItemsGUIManager::RepositionAllHelpers() {
    if (!_selectedItem) return;
    const auto& properties = _selectedItem->Properties();
    const engine::Vec2 c = _selectedItem->SpriteTransform().position();
    const engine::Vec2 size = _selectedItem->Sprite().WorldBounds().size * 0.5F;
    const engine::Vec2 p{properties.HandlesPadding.x, properties.HandlesPadding.y};
    if (_topHandle) _topHandle->transform().SetPosition(c + size + p);
    if (_bottomHandle) _bottomHandle->transform().SetPosition(c - size - p);
    // The buttons go below the picture, or above it when the floor's edge is too close.
    float offset = -size.y - properties.ButtonsPadding;
    auto* manager = BackgroundMakerManager::Instance();
    if (manager && manager->Camera()) {
        const float bottom = GeneralUtils::GetBounds(*manager->Camera()).min.y;
        if (c.y + offset - kButtonHeight < bottom) offset = size.y + kButtonHeight + properties.ButtonsPadding;
    }
    if (_sortingOrderButton) _sortingOrderButton->transform().SetPosition({c.x + kButtonHalfWidth, c.y + offset});
    if (_flipButton) _flipButton->transform().SetPosition({c.x - kButtonHalfWidth, c.y + offset});
}

}  // namespace BackgroundMaker
