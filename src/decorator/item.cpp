/*
 * Runs a placed decoration from its creation through selection, dragging, pinching and stacking to
 * the bin. Init must come first, because OnInitByClick and OnInitByLoad build on the properties,
 * collider and listeners it sets up. Items coordinate through static events that reach all of
 * them, so selecting one makes the others deselect, and handlers compare the sender with
 * themselves where it matters. A drag start detaches a small item from its large one, SyncPosition
 * then moves the root each frame, and the drag end either bins the item or attaches it to the
 * front-most large item collected by the overlap callbacks.
 */
#include "decorator/item.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "decorator/background_maker_manager.h"
#include "decorator/camera_view.h"
#include "decorator/constants.h"
#include "decorator/items_gui.h"
#include "decorator/items_manager.h"
#include "decorator/keep_in_place.h"
#include "decorator/reset_popup.h"
#include "decorator/screenshot.h"
#include "decorator/thumbs.h"
#include "decorator/touches.h"
#include "decorator/world_interaction.h"
#include "engine/animation/tween.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sorting.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "shell/sound/sound.h"
#include "shell/utils/prefs.h"
#include "shell/utils/routines.h"

namespace BackgroundMaker {
namespace {

using engine::Vec2;
using engine::Vec3;
using WorldCore::SpecificBehaviourType;

constexpr float kSmallScale = 0.52F;
constexpr float kPunch = 1.15F;
constexpr float kPunchSeconds = 0.1F;
// One threshold serves both OnPointerDown and OnBeginDrag: a press held this long selects the
// item, and a drag that starts sooner on an unselected item goes to the world interaction manager
// instead.
constexpr float kSelectDelay = 0.1F;
constexpr float kBinSeconds = 0.25F;
// Divides the change in finger distance: fingers moving 0.3 world units apart ask for 0.1 more
// scale.
constexpr float kPinchDamping = 3;
// The pinch of a ceiling item keeps the top of the scene where it is.
constexpr float kSceneTop = 5.12F;
// The touch area sits a little inside the picture's box, where the drawing's outline is.
constexpr float kColliderInset = 0.92F;

using ZeluCore::sound::Play;

void SetUpSortingOrderButton(bool isFront) {
    if (auto* gui = BackgroundMakerItemsGUIManager::Instance()) gui->SetUpSortingOrderButtonChildren(isFront);
}

}  // namespace

void BackgroundMakerItem::Describe(engine::Type<BackgroundMakerItem>& type) {
    type.Field("_sortingGroup", &Self::_sortingGroup).Field("_spriteRenderer", &Self::_spriteRenderer);
}

engine::Transform& BackgroundMakerItem::SpriteTransform() const {
    return _spriteRenderer->transform();
}

void BackgroundMakerItem::SetCamera() {
    if (auto* manager = BackgroundMakerManager::Instance()) _camera = manager->Camera();
}

// The order of steps counts: the sprite has to be set before its bounds are read, and the starting
// scale before the limits derived from it. The properties keep a pointer to the model, so the
// model must outlive the item.
void BackgroundMakerItem::Init(const WorldCore::ItemModel& model) {
    _spriteRenderer->SetSprite(model.ItemSprite);
    _specificBehaviourType = model.SpecificBehaviourType;

    // The starting size: small things come in at about half their drawing.
    if (_specificBehaviourType == SpecificBehaviourType::Small) {
        SpriteTransform().SetLocalScale({kSmallScale, kSmallScale, kSmallScale});
    }
    _initialScale = SpriteTransform().localScale().x;

    // A fresh number from the counter, which only grows.
    auto& prefs = ZeluCore::Utils::Prefs();
    // The counter moves on with every Init, even for a loaded item whose ID OnInitByLoad then
    // replaces.
    const int id = prefs.GetInt(BackgroundMakerConstants::PARENT_ID_KEY, 0);
    prefs.SetInt(BackgroundMakerConstants::PARENT_ID_KEY, id + 1);

    const bool small = _specificBehaviourType == SpecificBehaviourType::Small;
    auto* manager = BackgroundMakerManager::Instance();
    const CategoryType category =
        manager && manager->ThumbsManager() ? manager->ThumbsManager()->GetCategoryType(model) : CategoryType::None;
    const bool character = category == CategoryType::Character;
    const Vec2 half = _spriteRenderer->LocalBounds().size * 0.5F;
    const float padding = small ? 0.8F : 0.25F;
    // Both limits are multiples of the starting scale. A small item starting at 0.52 may go from
    // 0.52 to 1.04, so it never shrinks below its first size; a character starting at 1 goes from
    // 0.8 to 1.3, and other items from 0.5 to 1.5.
    _properties = ItemProperties{
        .SpriteRenderer = _spriteRenderer.Get(),
        .SpecificBehaviourType = _specificBehaviourType,
        .SortingLayerName = _specificBehaviourType == SpecificBehaviourType::Back ? "BackItems" : "FrontItems",
        .HandlesPadding = {padding, padding, padding},
        .ButtonsPadding = small ? 1.0F : 0.5F,
        .BottomScaleLimit = _initialScale * (small ? 1.0F : (character ? 0.8F : 0.5F)),
        .TopScaleLimit = _initialScale * (small ? 2.0F : (character ? 1.3F : 1.5F)),
        .SpriteHalfVector = {half.x, half.y, 0},
        .CategoryType = category,
        .Item = &model,
        .ID = id,
        .LargeItem = {},
    };
    _spriteRenderer->sortingLayerName = _properties.SortingLayerName;
    _sortingGroup->sortingLayerName = _properties.SortingLayerName;

    // The touch area, shaped from the picture.
    auto& sprite_object = _spriteRenderer->object();
    _collider = &sprite_object.Add<engine::physics::PolygonCollider2D>();
    const engine::Rect box = _spriteRenderer->LocalBounds();
    const Vec2 c = box.Center();
    // A picture 2 units wide has a half width of 1, so the touch area reaches 0.92 to each side of
    // the centre.
    const Vec2 h = box.size * 0.5F * kColliderInset;
    _collider->SetPoints(
        {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}});
    _collider->isTrigger = true;
    // The collider sits on the picture's object while the item sits on the root, so this component
    // carries the overlaps up.
    if (!sprite_object.Get<BackgroundMakerItemTrigger>()) sprite_object.Add<BackgroundMakerItemTrigger>();

    object().SetTag(small ? "SmallItem" : "Item");
    // The home of unstacked items, to which ReturnToOriginalParent brings this one back. It stays
    // null without a manager, and then that method leaves the item where it is.
    if (manager && manager->ItemsManager()) _parent = &manager->ItemsManager()->object();

    // These events are shared by all items, so this item also hears those it raises itself.
    Listen(OnItemDragAction, [this](bool dragging) { OnItemDrag(dragging); });
    Listen(OnResetStateAction, [this](BackgroundMakerItem& selected, bool isDrag) { OnResetState(selected, isDrag); });
    Listen(OnScaleAction, [this](bool scaling, BackgroundMakerItem& item) { OnScale(scaling, item); });
    Listen(BackgroundMakerWorldInteractionManager::OnDeselectAction, [this] { OnDeselect(); });
    Listen(BackgroundMakerScreenshotManager::OnTakeScreenshotAction, [this] { OnDeselect(); });
    Listen(BackgroundMakerResetPopupManager::OnPopupActiveAction, [this] { OnDeselect(); });

    InitIfNeeded(true);
    // Taken last because CeilingY needs both the camera and the picture's final bounds; without a
    // camera it gives 0.
    _ceilingYPosition = CeilingY();
}

// The root height at which the picture's top edge touches the top of the view: with the top at 5
// and a picture 2 high it is 4. It depends on the current size, so it has to be taken again after
// scaling.
float BackgroundMakerItem::CeilingY() const {
    if (!_camera) return 0;
    const engine::Rect view = GeneralUtils::GetBounds(*_camera);
    return view.Max().y - _spriteRenderer->WorldBounds().size.y * 0.5F;
}

void BackgroundMakerItem::OnInitByClick() {
    if (_camera) {
        const Vec2 at = _camera->transform().position();
        transform().SetPosition(
            {at.x, _specificBehaviourType == SpecificBehaviourType::Ceiling ? _ceilingYPosition : at.y});
    }
    // _isFirstDrag is still set here, so this selection also puts the new item above its siblings.
    // The selection is skipped while several fingers touch, but the punch plays regardless.
    OnPointerClickInternal();
    AnimatePunchScale();
}

// Call it after Init and after the sprite's sorting order has been restored, since the group
// copies that order. The large item is only recorded, not made the parent. Clearing _isFirstDrag
// keeps the stored order from being replaced by the top one at the first selection.
void BackgroundMakerItem::OnInitByLoad(int id, BackgroundMakerItem* largeItem) {
    _sortingGroup->sortingLayerName = _properties.SortingLayerName;
    _sortingGroup->sortingOrder = _spriteRenderer->sortingOrder;
    _properties.ID = id;
    _properties.LargeItem = engine::Ref<BackgroundMakerItem>(largeItem);
    _ceilingYPosition = CeilingY();
    _isFirstDrag = false;
}

void BackgroundMakerItem::OnPointerDown(engine::ui::PointerEvent& /*event*/) {
    if (!IsInteractable || _isSelected) return;
    _timeOnPointerDown = engine::World::Current().time();
    ZeluCore::Utils::SetTimer(*this, kSelectDelay, [this] {
        // The flag means that a drag began before the delay ran out and was handed on, so this
        // press must not select the item.
        if (_moveEventDataToWorldInteractionManager) return;
        ResetAllItemsInSceneAndUpdateOwn(false);
        AnimatePunchScale();
    });
}

void BackgroundMakerItem::OnPointerClickInternal() {
    if (GeneralUtils::TouchCount() > 1 || _isSelected || _moveEventDataToWorldInteractionManager) return;
    ResetAllItemsInSceneAndUpdateOwn(false);
}

void BackgroundMakerItem::ResetAllItemsInSceneAndUpdateOwn(bool isDrag) {
    // Every item, this one included, deselects first. A deselecting item switches the helpers off,
    // so they can be switched on only afterwards.
    OnResetStateAction(*this, isDrag);
    OnHelpersSetActiveAction(true);
    const int top = HighestSiblingOrder();
    // A new item goes one above the highest sibling, once. Later selections leave the order alone
    // and only set the button, which needs at least one other sibling besides this item.
    if (_isFirstDrag) {
        SetSortingOrder(top + 1);
        _isFirstDrag = false;
        SetUpSortingOrderButton(true);
    } else if (GetSiblingItems().size() > 1) {
        SetUpSortingOrderButton(SortingOrder() == top);
    }
    _isSelected = true;
    OnItemSetSelectedAction(true, *this);
}

void BackgroundMakerItem::OnResetState(BackgroundMakerItem& selected, bool isDrag) {
    OnDeselect();
    if (isDrag && &selected != this && _collider) {
        const bool mine = _specificBehaviourType == SpecificBehaviourType::Small;
        const bool theirs = selected._specificBehaviourType == SpecificBehaviourType::Small;
        // During a drag only pairs of a small and a non-small item can overlap: dragging a small
        // item turns off the other small ones and leaves the large ones on. OnItemDrag(false)
        // turns them all on again.
        _collider->SetEnabled(mine != theirs);
    }
}

void BackgroundMakerItem::OnItemDrag(bool isDragging) {
    if (!isDragging && _collider) _collider->SetEnabled(true);
}

void BackgroundMakerItem::OnDeselect() {
    // Every reset reaches all items, so without this check the unselected ones would raise the
    // events below too.
    if (!_isSelected) return;
    OnHelpersSetActiveAction(false);
    OnFauxHelpersSetActiveAction(false);
    _sortingGroup->sortingLayerName = _properties.SortingLayerName;
    _isSelected = false;
    OnItemSetSelectedAction(false, *this);
    // With two or more fingers down the end of dragging is announced here as well, which enables
    // the colliders again.
    if (GeneralUtils::TouchCount() >= 2) OnItemDragAction(false);
}

// Grows the root to 1.15 times its scale and back, 0.1 seconds each way. _isPunchingScale stays
// true for the whole run so that a change of parent can wait for it. The Ref guards against the
// item being destroyed between the two halves.
void BackgroundMakerItem::AnimatePunchScale() {
    _isPunchingScale = true;
    Play("Item Selected");
    const Vec3 start = transform().localScale();
    engine::Ref<BackgroundMakerItem> self(this);
    engine::Tween(object()).Scale(start * kPunch).Over(kPunchSeconds).With(engine::Ease::Linear).Then([self, start] {
        if (!self) return;
        engine::Tween(self->object()).Scale(start).Over(kPunchSeconds).With(engine::Ease::Linear).Then([self] {
            if (self) self->_isPunchingScale = false;
        });
    });
}

void BackgroundMakerItem::OnBeginDrag(engine::ui::PointerEvent& event) {
    _lastEvent = event;
    _fingerScreen = event.position;
    if (GeneralUtils::TouchCount() >= 2) {
        StopSyncPosition();
        return;
    }
    if (!IsInteractable) {
        _isPressedWhileNotInteractable = true;
        return;
    }
    const double now = engine::World::Current().time();
    // Pressed at 10.00 and dragged at 10.06, an unselected item gives the drag away; at 10.15 it
    // moves itself. An already selected item drags without delay. A time of -1 means it was never
    // pressed.
    if (!_isSelected && _timeOnPointerDown >= 0 && now - _timeOnPointerDown < kSelectDelay) {
        _moveEventDataToWorldInteractionManager = true;
        return;
    }
    // StartSyncPosition stands before OnBeginDragInternal, which on a first drag clears the
    // _isFirstDrag that SyncPosition reads for its offset.
    StartSyncPosition();
    OnBeginDragInternal();
}

// Only notes the finger or passes the event on; the item itself is moved by SyncPosition.
void BackgroundMakerItem::OnDrag(engine::ui::PointerEvent& event) {
    _fingerScreen = event.position;
    if (GeneralUtils::TouchCount() >= 2) {
        StopSyncPosition();
        return;
    }
    if (_moveEventDataToWorldInteractionManager) {
        if (auto* manager = BackgroundMakerManager::Instance(); manager && manager->WorldInteractionManager()) {
            manager->WorldInteractionManager()->GetDragFromItem(event);
        }
    }
}

void BackgroundMakerItem::OnEndDrag(engine::ui::PointerEvent& event) {
    // The finger that began the drag has lifted: the drag ends, whatever other fingers still touch.
    _fingerScreen = event.position;
    // A drag that was handed on never moved this item, so the base class's end of drag is left
    // out.
    if (_moveEventDataToWorldInteractionManager) {
        _moveEventDataToWorldInteractionManager = false;
        return;
    }
    DragDropItemBase::OnEndDrag(event);
}

// Runs until it is stopped from outside. The offset keeps the grabbed point under the finger: with
// the finger at x 3 and the item at 2 it is 1, so a finger at 5 puts the item at 4 plus the fixed
// offset. On the first drag it is zero and the item jumps to the finger. A second finger only
// pauses the movement, and a ceiling item follows in x alone.
engine::Routine BackgroundMakerItem::SyncPosition() {
    _isDragged = true;
    const Vec2 offset = _isFirstDrag ? Vec2{} : FingerWorldPoint() - transform().position();
    while (true) {
        if (GeneralUtils::TouchCount() <= 1) {
            const Vec2 finger = FingerWorldPoint();
            const float y = _specificBehaviourType == SpecificBehaviourType::Ceiling
                                ? _ceilingYPosition
                                : finger.y - offset.y + _fixedOffset.y;
            transform().SetPosition({finger.x - offset.x + _fixedOffset.x, y});
            WhileSyncPosition();
        }
        co_await engine::NextFrame();
    }
}

void BackgroundMakerItem::OnBeginDragInternal() {
    OnItemDragAction(true);
    LeaveLargeItem();
    if (!_isFirstDrag && !_isSelected) return;
    ResetAllItemsInSceneAndUpdateOwn(true);
    // Set after the reset, because deselecting an already selected item puts its resting layer
    // back.
    OnHelpersSetSortingLayerNameAction(ON_DRAG_SORTING_LAYER_NAME);
    _sortingGroup->sortingLayerName = ON_DRAG_SORTING_LAYER_NAME;
}

void BackgroundMakerItem::OnEndDragInternal() {
    // _isInBin is kept by the overlap callbacks. A binned item skips the return and the stacking
    // below.
    if (_isInBin) {
        ThrowInBin();
        return;
    }
    OnItemDragAction(false);
    OnHelpersSetSortingLayerNameAction(ON_REST_HELPERS_SORTING_LAYER_NAME);
    _sortingGroup->sortingLayerName = _properties.SortingLayerName;
    // A return that still waits for the punch happens now, so that the item is where its stacking says.
    if (_returnPending) {
        StopRoutine(_returnRoutine);
        ReturnToOriginalParent();
    }
    // Checked only after a pending return is done, or the return would take the item off the large
    // one it had just been attached to.
    if (_specificBehaviourType == SpecificBehaviourType::Small) NewLargeItemCheck(true);
    Play("Item End Drag");
}

void BackgroundMakerItem::ThrowInBin() {
    IsInteractable = false;
    // OnDeselect restores the resting layer, so the drag layer has to be set again after it for
    // the shrinking to show there.
    OnDeselect();
    _sortingGroup->sortingLayerName = ON_DRAG_SORTING_LAYER_NAME;
    engine::Ref<engine::Object> self(&object());
    engine::Tween(object()).Scale(Vec3{0, 0, 0}).Over(kBinSeconds).With(engine::Ease::InBack).Then([self] {
        if (self) engine::Destroy(*self);
    });
    OnItemThrowInBinAction();
    OnItemDragAction(false);
    Play("Trash");
    if (auto* manager = BackgroundMakerManager::Instance(); manager && manager->ItemsManager()) {
        // Stacked items are children of this item's picture and go with it when it is destroyed,
        // so the manager has to drop them too.
        for (auto* stacked : StackedItems()) manager->ItemsManager()->RemoveItem(*stacked);
        manager->ItemsManager()->RemoveItem(*this);
    }
}

BackgroundMakerItem* BackgroundMakerItem::ItemOf(engine::physics::Collider2D& collider) {
    auto* item = collider.object().GetInParent<BackgroundMakerItem>();
    // An item is found only through its own touch area; another collider somewhere below its root
    // gives null.
    if (!item || item->_collider != &collider) return nullptr;
    return item;
}

void BackgroundMakerItem::OnOverlapBegin(engine::physics::Collider2D& other) {
    if (_specificBehaviourType == SpecificBehaviourType::Small) {
        BackgroundMakerItem* large = ItemOf(other);
        if (!large) {
            if (other.object().CompareTag("Bin")) _isInBin = true;
            return;
        }
        if (large->_specificBehaviourType != SpecificBehaviourType::None) return;
        _overlappingLargeItems.emplace_back(large);
        // The front set holds candidates for the next drop, the back set those for the sorting
        // button. A selected small item of order 5 over a large one of order 3 goes to the front
        // set; an unstacked one of order 2 goes to the back set. Large here means an item without
        // special behaviour.
        if (_isSelected && SortingOrder() >= large->SortingOrder()) {
            _frontLargeItems.emplace_back(large);
        } else if (!_properties.LargeItem && SortingOrder() < large->SortingOrder()) {
            _backLargeItems.emplace_back(large);
        }
        return;
    }
    if (other.object().CompareTag("Bin")) _isInBin = true;
}

void BackgroundMakerItem::OnOverlapEnd(engine::physics::Collider2D& other) {
    if (other.object().CompareTag("Bin")) {
        _isInBin = false;
        return;
    }
    BackgroundMakerItem* large = ItemOf(other);
    if (_specificBehaviourType != SpecificBehaviourType::Small || !large) return;
    const auto drop = [large](std::vector<engine::Ref<BackgroundMakerItem>>& set) {
        const auto found =
            std::find_if(set.begin(), set.end(), [large](const auto& ref) { return ref.Get() == large; });
        if (found == set.end()) return false;
        set.erase(found);
        return true;
    };
    drop(_overlappingLargeItems);
    // The front set is touched only while the item is selected; otherwise, or when nothing was
    // found there, the back set is tried. LeaveLargeItem rebuilds the front set at the next drag.
    if (!(_isSelected && drop(_frontLargeItems))) drop(_backLargeItems);
}

void BackgroundMakerItem::OnUpdate() {
    if (_isSelected) UpdatePinch();
}

void BackgroundMakerItem::UpdatePinch() {
    const auto touches = GeneralUtils::TouchPositions();
    if (touches.size() < 2 || !_camera) {
        // Zero marks that there is no previous distance, so the first frame of the next pinch
        // gives step 0 and no jump. The end is announced once, when the pinch stops.
        _lastMagnitude = 0;
        if (_isPinching) TriggerOnScaleAction(false);
        _isPinching = false;
        return;
    }
    const Vec2 a = GeneralUtils::ScreenToWorld(*_camera, touches[0]);
    const Vec2 b = GeneralUtils::ScreenToWorld(*_camera, touches[1]);
    if (!_isPinching) TriggerOnScaleAction(true);
    _isPinching = true;
    const float magnitude = glm::length(a - b);
    const float step = _lastMagnitude == 0 ? 0 : (magnitude - _lastMagnitude) / kPinchDamping;
    Vec3 target = SpriteTransform().localScale() + Vec3(step);
    if (target.x < _properties.BottomScaleLimit) target = Vec3(_properties.BottomScaleLimit);
    if (target.x > _properties.TopScaleLimit) target = Vec3(_properties.TopScaleLimit);
    // The scale moves only part of the way: at 0.2 seconds t is 0.4, so from 1 towards 1.1 it
    // becomes 1.04. Once SCALE_LERP_DURATION is reached the target is applied whole and the time
    // starts again.
    const float t = std::clamp(_scaleLerpTimeElapsed * 2, 0.0F, 1.0F);
    _scaleLerpTimeElapsed += engine::World::Current().deltaTime();
    Vec3 applied;
    if (_scaleLerpTimeElapsed >= SCALE_LERP_DURATION) {
        applied = target;
        _scaleLerpTimeElapsed = 0;
    } else {
        const Vec3 current = SpriteTransform().localScale();
        applied = current + (target - current) * t;
    }
    if (_specificBehaviourType == SpecificBehaviourType::Ceiling) {
        // Using the picture's own x as the pivot leaves x unchanged and moves only its height. The
        // picture thereby shifts away from the root, which CenterItem makes good when the pinch
        // ends.
        GeneralUtils::ScaleFromPivot(SpriteTransform(), applied, {SpriteTransform().position().x, kSceneTop});
    } else {
        SpriteTransform().SetLocalScale(applied);
    }
    _lastMagnitude = magnitude;
}

void BackgroundMakerItem::TriggerOnScaleAction(bool isScaling) {
    OnScaleAction(isScaling, *this);
    OnHelpersSetActiveAction(!isScaling);
    OnFauxHelpersSetActiveAction(isScaling);
}

void BackgroundMakerItem::OnScale(bool isScaling, BackgroundMakerItem& item) {
    // The end of this item's own scaling is the moment to bring the root back to the picture.
    if (&item == this && !isScaling) CenterItem();
}

void BackgroundMakerItem::CenterItem() {
    // The root moves to the picture's centre and the children stay where they are on screen.
    std::vector<engine::Object*> children;
    // Copied first, because changing parents alters the list being walked.
    for (const auto& child : object().children()) children.push_back(child.get());
    engine::Object* above = object().parent();
    for (auto* child : children) GeneralUtils::SetParentKeepingWorld(*child, above);
    transform().SetPosition(SpriteTransform().position());
    // A picture 0.5 above a root at y 3 with scale 1 ends at local y 0 under a root at 3.5.
    // Stacked items hang under the picture and move along with it.
    for (auto* child : children) GeneralUtils::SetParentKeepingWorld(*child, &object());
    _ceilingYPosition = CeilingY();
}

void BackgroundMakerItem::MirrorCollider() {
    if (!_collider) return;
    std::vector<Vec2> points = _collider->points();
    // flipX leaves the transform alone, so the outline has to be mirrored about the picture's
    // local origin by hand.
    for (auto& point : points) point.x = -point.x;
    _collider->SetPoints(std::move(points));
}

void BackgroundMakerItem::OnFlipButtonClick() {
    _spriteRenderer->flipX = !_spriteRenderer->flipX;
    MirrorCollider();
    for (auto* stacked : StackedItems()) {
        auto& t = stacked->transform();
        Vec3 at = t.localPosition();
        // Flipping does not move the picture's children, so a stacked item at x 0.4 is put at -0.4
        // to stay on the same part of the drawing. Its own picture is not flipped.
        at.x = -at.x;
        t.SetLocalPosition(at);
    }
}

std::vector<BackgroundMakerItem*> BackgroundMakerItem::StackedItems() const {
    std::vector<BackgroundMakerItem*> stacked;
    for (const auto& child : _spriteRenderer->object().children()) {
        if (auto* item = child->Get<BackgroundMakerItem>()) stacked.push_back(item);
    }
    return stacked;
}

// The result includes this item, so a size above 1 means there are others. Items of other sorting
// layers are in it too; callers pass the layer name along with the list.
std::vector<BackgroundMakerItem*> BackgroundMakerItem::GetSiblingItems() const {
    std::vector<BackgroundMakerItem*> siblings;
    const engine::Object* above = object().parent();
    if (!above) return {const_cast<BackgroundMakerItem*>(this)};
    for (const auto& child : above->children()) {
        if (auto* item = child->Get<BackgroundMakerItem>()) siblings.push_back(item);
    }
    return siblings;
}

// Sprite and group must hold the same number: SortingOrder reads the sprite's.
void BackgroundMakerItem::SetSortingOrder(int order) {
    _spriteRenderer->sortingOrder = order;
    _sortingGroup->sortingOrder = _spriteRenderer->sortingOrder;
}

int BackgroundMakerItem::SortingOrder() const {
    return _spriteRenderer->sortingOrder;
}

int BackgroundMakerItem::HighestSiblingOrder() const {
    return BackgroundMakerItemsManager::GetCurrentSortingOrderBySortingLayerName(true, _properties.SortingLayerName,
                                                                                 GetSiblingItems());
}

void BackgroundMakerItem::LeaveLargeItem() {
    // Whatever large items it overlaps now count, so an item that already lies on a table can stack on it again.
    _frontLargeItems.clear();
    for (const auto& large : _overlappingLargeItems) {
        if (large) _frontLargeItems.push_back(large);
    }
    if (!_properties.LargeItem) return;
    // The link goes at once while the change of parent may wait for the punch; _returnPending lets
    // the end of the drag finish it early.
    _properties.LargeItem = {};
    _returnPending = true;
    _returnRoutine = StartRoutine(ReturnToOriginalParentAfterPunch());
}

// The punch tween ends by writing the root's old local scale. A change of parent during it would
// have its new scale overwritten.
engine::Routine BackgroundMakerItem::ReturnToOriginalParentAfterPunch() {
    while (_isPunchingScale) co_await engine::NextFrame();
    ReturnToOriginalParent();
}

void BackgroundMakerItem::ReturnToOriginalParent() {
    _returnPending = false;
    if (!_parent || object().parent() == _parent) return;
    GeneralUtils::SetParentKeepingWorld(object(), _parent);
    // The size the root took over from the large item goes into the picture.
    const float taken = transform().localScale().x;
    // If the large picture has grown from 1 to 1.5 since the item was attached, the root comes
    // away with 1.5. A picture of 0.5 then becomes 0.75 and the root 1, so the visible size stays.
    SpriteTransform().SetLocalScale(SpriteTransform().localScale() * taken);
    transform().SetLocalScale({1, 1, 1});
    TriggerOnScaleAction(false);
}

void BackgroundMakerItem::AttachTo(BackgroundMakerItem& large) {
    // The parent is the large item's picture, not its root, so stacked items follow when that
    // picture is scaled.
    GeneralUtils::SetParentKeepingWorld(object(), &large._spriteRenderer->object());
    _properties.LargeItem = engine::Ref<BackgroundMakerItem>(&large);
}

void BackgroundMakerItem::NewLargeItemCheck(bool isFront) {
    auto& candidates = isFront ? _frontLargeItems : _backLargeItems;
    BackgroundMakerItem* chosen = nullptr;
    for (const auto& ref : candidates) {
        BackgroundMakerItem* candidate = ref.Get();
        if (!candidate) continue;
        if (!chosen) {
            chosen = candidate;
            continue;
        }
        const int layer = engine::SortingLayers::IndexOf(candidate->_sortingGroup->sortingLayerName);
        const int chosen_layer = engine::SortingLayers::IndexOf(chosen->_sortingGroup->sortingLayerName);
        // The sorting layer decides first and the order second: of two candidates in one layer
        // with orders 3 and 7, the second wins. Equal ones leave the earlier choice.
        if (layer > chosen_layer || (layer == chosen_layer && candidate->SortingOrder() > chosen->SortingOrder())) {
            chosen = candidate;
        }
    }
    if (isFront) {
        if (chosen) {
            AttachTo(*chosen);
            // Dropped back on the same large item, it keeps its place among the others. On a new
            // one it goes on top: arriving with 9 beside 2 and 4 it gets 10, since it already
            // counts as a sibling.
            if (chosen != _previousLargeItem.Get()) SetSortingOrder(HighestSiblingOrder() + 1);
        } else {
            _properties.LargeItem = {};
        }
        // A drop beside any large item stores null, so a later return to the former one counts as
        // new.
        _previousLargeItem = engine::Ref<BackgroundMakerItem>(chosen);
        return;
    }
    // Brought to the front: it stacks on the front-most large item it lay behind, and stays where it is when
    // there is none, stacked or not.
    if (!chosen) return;
    AttachTo(*chosen);
    SetSortingOrder(HighestSiblingOrder() + 1);
}

// Switches between the two ends: the top item goes to the bottom, any other to the top. The
// sibling pointers are read afresh by each query, so changes made in between count.
void BackgroundMakerItem::OnSortingOrderButtonClick() {
    auto siblings = GetSiblingItems();
    const std::string& layer = _properties.SortingLayerName;
    const int top = BackgroundMakerItemsManager::GetCurrentSortingOrderBySortingLayerName(true, layer, siblings);
    const auto stacked = StackedItems();
    if (SortingOrder() == top) {
        if (_properties.LargeItem) {
            // Makes room below on a large item: orders 3, 4 and own 5 become 4, 5 and 6, and this
            // item then takes 3, so the lowest number does not sink.
            for (auto* sibling : siblings) sibling->SetSortingOrder(sibling->SortingOrder() + 1);
        }
        // Each pass goes one below the lowest, this item included, which leaves a number free for
        // every stacked item. With another item at 4 and two stacked, it goes to 3, 2 and 1, and
        // the stacked ones take 2 and 3, still below 4.
        for (std::size_t i = 0; i <= stacked.size(); ++i) {
            SetSortingOrder(
                BackgroundMakerItemsManager::GetCurrentSortingOrderBySortingLayerName(false, layer, siblings) - 1);
        }
        const int d = SortingOrder();
        for (std::size_t j = 0; j < stacked.size(); ++j) stacked[j]->SetSortingOrder(d + 1 + static_cast<int>(j));
        return;
    }
    SetSortingOrder(top + 1);
    for (auto* item : stacked) item->SetSortingOrder(SortingOrder() + 1);
    if (_specificBehaviourType == SpecificBehaviourType::Small) {
        // The new order above holds among the old siblings; if a large item is found, it is set
        // again among those on it. The back set is then cleared, as the item no longer lies behind
        // them.
        NewLargeItemCheck(false);
        _backLargeItems.clear();
    }
}

void BackgroundMakerItemTrigger::OnOverlapBegin(engine::physics::Collider2D& other) {
    // Looked up at each overlap; without an item above, the overlap is dropped.
    if (auto* item = object().GetInParent<BackgroundMakerItem>()) item->OnOverlapBegin(other);
}

void BackgroundMakerItemTrigger::OnOverlapEnd(engine::physics::Collider2D& other) {
    if (auto* item = object().GetInParent<BackgroundMakerItem>()) item->OnOverlapEnd(other);
}

}  // namespace BackgroundMaker
