/*
 * Keeps the on-screen controls around the selected item and turns touches on them into changes to
 * it. The manager hears the item's events, remembers the selection and places the controls;
 * handles and buttons ask it which item to act on. A handle drag measures once at its start and
 * then works out the scale afresh from the finger on each move, so steps do not add up. After a
 * step the manager moves the controls, and the next step takes its pivot from the opposite handle.
 */
#include "decorator/items_gui.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "decorator/background_maker_manager.h"
#include "decorator/camera_view.h"
#include "decorator/item.h"
#include "decorator/keep_in_place.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "shell/sound/sound.h"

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
    // Twice the half vector's length is the diagonal that OnDrag counts as scale 1: a half vector
    // of (1.5, 2) gives 5. The floor of 0.01 keeps that division away from zero.
    _initialMagnitude = std::max(0.01F, glm::length(engine::Vec2{half.x, half.y}) * 2);
    // The finger's distance from the handle's centre. OnDrag takes it off again, so the handle
    // does not jump to the finger on the first move.
    _grab = FingerWorld(event) - transform().position();
    _item->TriggerOnScaleAction(true);
}

void BackgroundMakerItemHandle::OnDrag(engine::ui::PointerEvent& event) {
    if (!_item || !_otherHandle) return;
    const auto& properties = _item->Properties();
    const float sign = _handleType == HandleType::Top ? -1.0F : 1.0F;
    const engine::Vec2 padding{properties.HandlesPadding.x, properties.HandlesPadding.y};
    // Taking the padding off turns both handle positions into corners of the picture. The top
    // handle stands at its corner plus the padding, hence the sign of -1, and the pivot at the
    // opposite handle is corrected the other way.
    const engine::Vec2 corner = FingerWorld(event) - _grab + padding * sign;
    const engine::Vec2 pivot = _otherHandle->transform().position() - padding * sign;
    const engine::Vec2 centre = _item->SpriteTransform().position();
    const engine::Vec2 away = corner - centre;
    // A corner pulled across the centre into the opposite quarter leaves the size as it is.
    const bool allowed = _handleType == HandleType::Top ? (away.x > 0 || away.y > 0) : (away.x <= 0 || away.y < 0);
    // One coordinate on the proper side is enough: for the top handle, an away of (-0.2, 0.5)
    // still scales and (-0.2, -0.5) does not.
    if (!allowed) return;
    // With a diagonal of 5 at scale 1, a corner 7.5 from the pivot asks for 1.5 before the limits
    // apply. std::clamp needs the bottom limit to be no greater than the top one.
    const float scale = std::clamp(glm::length(corner - pivot) / _initialMagnitude, properties.BottomScaleLimit,
                                   properties.TopScaleLimit);
    GeneralUtils::ScaleFromPivot(_item->SpriteTransform(), engine::Vec3(scale), pivot);
    if (auto* gui = BackgroundMakerItemsGUIManager::Instance()) gui->RepositionAllHelpers();
}

void BackgroundMakerItemHandle::OnEndDrag(engine::ui::PointerEvent& /*event*/) {
    // The finger that held the handle lifted: the scaling ends, whatever other fingers touch.
    if (_item) _item->TriggerOnScaleAction(false);
    // With the reference empty, OnDrag returns at once until a new drag begins on a selected item.
    _item = {};
}

void BackgroundMakerItemButton::Describe(engine::Type<BackgroundMakerItemButton>& type) {
    type.Field("_isFlip", &Self::_isFlip);
}

void BackgroundMakerItemButton::OnPointerClick(engine::ui::PointerEvent& /*event*/) {
    auto* gui = BackgroundMakerItemsGUIManager::Instance();
    if (!gui || !gui->SelectedItem()) return;
    ZeluCore::sound::Play("Item Button Press");
    if (_isFlip) {
        gui->SelectedItem()->OnFlipButtonClick();
    } else {
        gui->SelectedItem()->OnSortingOrderButtonClick();
        const auto siblings = gui->SelectedItem()->GetSiblingItems();
        // Starting from the item's own order means that an item without siblings, or level with
        // the highest, counts as in front: 5 among siblings at 3 and 5 does.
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
        .Field("_sortingOrderBack", &Self::_sortingOrderBack)
        .Field("_fauxTopHandle", &Self::_fauxTopHandle)
        .Field("_fauxBottomHandle", &Self::_fauxBottomHandle)
        .Field("_fauxFlipButton", &Self::_fauxFlipButton)
        .Field("_fauxSortingOrderButton", &Self::_fauxSortingOrderButton)
        .Field("_fauxSortingOrderFront", &Self::_fauxSortingOrderFront)
        .Field("_fauxSortingOrderBack", &Self::_fauxSortingOrderBack);
}

void BackgroundMakerItemsGUIManager::Init() {
    instance_ = this;
    SetHelpersActive(false);
    SetFauxHelpersActive(false);
    Listen(BackgroundMakerItem::OnItemSetSelectedAction, [this](bool selected, BackgroundMakerItem& item) {
        if (!selected) {
            // If the new item's selection is heard before the old item's release, that release
            // must not wipe the new choice. Only the current item's own deselection empties the
            // reference.
            if (_selectedItem.Get() == &item) _selectedItem = {};
            return;
        }
        _selectedItem = engine::Ref<BackgroundMakerItem>(&item);
        // The helpers were asked to show before the item was known: whether it has a top handle is decided now.
        SetHelpersActive(_visible);
        RepositionAllHelpers();
    });
    Listen(BackgroundMakerItem::OnHelpersSetActiveAction, [this](bool visible) { SetHelpersActive(visible); });
    Listen(BackgroundMakerItem::OnFauxHelpersSetActiveAction, [this](bool visible) { SetFauxHelpersActive(visible); });
    Listen(BackgroundMakerItem::OnScaleAction, [this](bool scaling, BackgroundMakerItem&) {
        if (scaling) RepositionAllHelpers();
        // Keeps OnUpdate placing the helpers during scaling even while _visible is false.
        _isScaling = scaling;
    });
    Listen(BackgroundMakerItem::OnHelpersSetSortingLayerNameAction, [this](const std::string& layer) {
        for (const auto& helper : {_topHandle, _bottomHandle, _flipButton, _sortingOrderButton}) {
            if (!helper) continue;
            for (auto* sprite : helper->GetAllInChildren<engine::SpriteRenderer>(true))
                sprite->sortingLayerName = layer;
        }
    });
}

void BackgroundMakerItemsGUIManager::OnDestroyed() {
    // If a newer manager has already taken over in Init, the end of this one must not clear it.
    if (instance_ == this) instance_ = nullptr;
}

bool BackgroundMakerItemsGUIManager::IsCeilingItemSelected() const {
    return _selectedItem &&
           _selectedItem->Properties().SpecificBehaviourType == WorldCore::SpecificBehaviourType::Ceiling;
}

void BackgroundMakerItemsGUIManager::SetHelpersActive(bool visible) {
    // Holds what was asked for, not what shows: without a selection the helpers stay hidden, and
    // the selection listener passes this value in again.
    _visible = visible;
    // A helper hides its pictures and its touch area; its object stays, so that a handle being held goes on
    // hearing its finger. A ceiling item hangs from the top edge and has no top handle.
    for (const auto& helper : {_topHandle, _bottomHandle, _flipButton, _sortingOrderButton}) {
        if (!helper) continue;
        const bool shown = visible && _selectedItem && !(helper == _topHandle && IsCeilingItemSelected());
        helper->SetActive(true);
        for (auto* sprite : helper->GetAllInChildren<engine::SpriteRenderer>(true)) sprite->SetEnabled(shown);
        if (auto* collider = helper->Get<engine::physics::Collider2D>()) collider->SetEnabled(shown);
    }
}

// The copies are switched as whole objects, and the request is not remembered: a call made without
// a selection hides them until the next call.
void BackgroundMakerItemsGUIManager::SetFauxHelpersActive(bool visible) {
    for (const auto& copy : {_fauxTopHandle, _fauxBottomHandle, _fauxFlipButton, _fauxSortingOrderButton}) {
        if (copy) copy->SetActive(visible && _selectedItem && !(copy == _fauxTopHandle && IsCeilingItemSelected()));
    }
}

// SetHelpersActive switches renderers and leaves these objects' active state alone, so the icon
// chosen here survives hiding and showing the button.
void BackgroundMakerItemsGUIManager::SetUpSortingOrderButtonChildren(bool isFront) {
    for (const auto& front : {_sortingOrderFront, _fauxSortingOrderFront}) {
        if (front) front->SetActive(isFront);
    }
    for (const auto& back : {_sortingOrderBack, _fauxSortingOrderBack}) {
        if (back) back->SetActive(!isFront);
    }
}

void BackgroundMakerItemsGUIManager::OnUpdate() {
    if (_selectedItem && (_visible || _isScaling)) RepositionAllHelpers();
}

void BackgroundMakerItemsGUIManager::RepositionAllHelpers() {
    if (!_selectedItem) return;
    const auto& properties = _selectedItem->Properties();
    const engine::Vec2 c = _selectedItem->SpriteTransform().position();
    // Half the world size: a centre of (0, 0), a half size of (1, 2) and a padding of (0.2, 0.2)
    // put the handles at (1.2, 2.2) and (-1.2, -2.2).
    const engine::Vec2 size = _selectedItem->Sprite().WorldBounds().size * 0.5F;
    const engine::Vec2 p{properties.HandlesPadding.x, properties.HandlesPadding.y};
    // The buttons go below the picture, or above it when the floor's edge is too close.
    float offset = -size.y - properties.ButtonsPadding;
    auto* manager = BackgroundMakerManager::Instance();
    if (manager && manager->Camera()) {
        const float bottom = GeneralUtils::GetBounds(*manager->Camera()).min.y;
        // With a half height of 2, a padding of 0.3 and the centre at 0, the buttons would reach
        // down to -2.3 - 1.1 = -3.4. If the view ends at -3, the offset becomes 2 + 1.1 + 0.3 =
        // 3.4.
        if (c.y + offset - kButtonHeight < bottom) offset = size.y + kButtonHeight + properties.ButtonsPadding;
    }
    // The still copies mark the places; the helpers themselves follow them.
    const std::pair<engine::Ref<engine::Object>, engine::Vec2> places[] = {
        {_fauxTopHandle, c + size + p},
        {_fauxBottomHandle, c - size - p},
        {_fauxSortingOrderButton, {c.x + kButtonHalfWidth, c.y + offset}},
        {_fauxFlipButton, {c.x - kButtonHalfWidth, c.y + offset}},
    };
    // Matched with places by index, so both lists must keep the same order, here with the sorting
    // button ahead of the flip button.
    const engine::Ref<engine::Object> helpers[] = {_topHandle, _bottomHandle, _sortingOrderButton, _flipButton};
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const auto& [copy, at] = places[i];
        if (copy) copy->transform().SetPosition(at);
        if (helpers[i]) helpers[i]->transform().SetPosition(at);
    }
}

}  // namespace BackgroundMaker
