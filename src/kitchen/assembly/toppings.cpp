/*
 * Carries a topping from the strip onto the pizza and lets it be moved or dropped afterwards.
 * ContentTouchManager decides whether a touch scrolls the strip or pulls a thumbnail, and passes a
 * pull on to the ThumbnailItem. The thumbnail creates an ItemUser, here a Toppings, that follows
 * the finger. Released over the dough, it leaves a copy of itself there as a DragDropItem and is
 * then destroyed. The static itemUser is shared by all thumbnails, so they work with one pulled
 * item at a time.
 */
#include "kitchen/assembly/toppings.h"

#include <cstdlib>

#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/mask.h"
#include "kitchen/assembly/preparation_phase_two_controller.h"
#include "kitchen/game/game_data.h"
#include "kitchen/game/game_utils.h"
#include "kitchen/sound.h"
#include "kitchen/utensils/scene_chef.h"
#include "shell/utils/routines.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

engine::Ref<ItemUser> ThumbnailItem::itemUser;
engine::Event<ItemUser&> ItemUser::OnSuccsessItemPulling;
engine::Event<ItemUser&> ItemUser::OnItemReleasing;
engine::Ref<ThumbnailItem> Toppings::lastUsedThumbnailItem;

// Fills a name pattern: "a{0:D2}-{1}" with "3" and "1" gives "a03-1". The search goes on behind
// each inserted value, so a value that contains a key itself can't make the loop endless.
std::string Format(std::string format, const std::string& first, const std::string& second) {
    const auto put = [&format](const std::string& key, const std::string& value) {
        for (auto at = format.find(key); at != std::string::npos; at = format.find(key, at + value.size())) {
            format.replace(at, key.size(), value);
        }
    };
    const auto two = [](const std::string& number) {
        char* end = nullptr;
        const long value = std::strtol(number.c_str(), &end, 10);
        // The whole string has to be a number to be padded. A word such as "Main" goes in
        // unchanged.
        return end && *end == '\0' && !number.empty() ? TwoDigits(static_cast<int>(value)) : number;
    };
    put("{0:D2}", two(first));
    put("{1:D2}", two(second));
    put("{0}", first);
    put("{1}", second);
    return format;
}

// The strip's touch.

void ContentTouchManager::OnStart() {
    scrollRect_ = engine::Ref<engine::ui::ScrollRect>(object().Get<engine::ui::ScrollRect>());
}

void ContentTouchManager::OnPointerDown(engine::ui::PointerEvent& event) {
    touchThumbnail_ = {};
    isPointerDown_ = true;
    auto* system = engine::ui::EventSystem::Current();
    if (!system) return;
    // The first hit that lies in a thumbnail wins. With none, touchThumbnail_ stays empty and the
    // gesture is left to the strip.
    for (const auto& hit : system->RaycastAll(event.position)) {
        if (!hit.object) continue;
        if (auto* thumbnail = hit.object->GetInParent<ThumbnailItem>()) {
            touchThumbnail_ = engine::Ref<ThumbnailItem>(thumbnail);
            break;
        }
    }
}

void ContentTouchManager::OnBeginDrag(engine::ui::PointerEvent& event) {
    // A pull must go up at least as much as sideways. A delta of (3, 5) pulls the topping, while
    // (-6, 4) scrolls, as 4 is less than 6. The scroll rectangle is disabled during a pull so that
    // the strip stays still.
    if (touchThumbnail_ && event.delta.y >= std::abs(event.delta.x)) {
        pulling_ = true;
        if (scrollRect_) scrollRect_->SetEnabled(false);
        touchThumbnail_->OnBeginDrag(event);
    } else {
        // Marks the rest of this gesture as a scroll until the finger lifts.
        canDrag_ = false;
    }
}

void ContentTouchManager::OnDrag(engine::ui::PointerEvent& event) {
    if (touchThumbnail_ && canDrag_ && pulling_) touchThumbnail_->OnDrag(event);
}

void ContentTouchManager::OnEndDrag(engine::ui::PointerEvent& event) {
    // When the pointer-up comes first, as in OnCancel, it has already set canDrag_ back to true
    // after a scroll. The test of pulling_ keeps that scroll's end from reaching the thumbnail.
    if (touchThumbnail_ && canDrag_ && pulling_) touchThumbnail_->OnEndDrag(event);
    pulling_ = false;
}

void ContentTouchManager::OnPointerUp(engine::ui::PointerEvent& event) {
    isPointerDown_ = false;
    // A plain tap on a thumbnail also comes this way, as canDrag_ is still true, and the thumbnail
    // tells tap from pull itself. After a scroll the thumbnail hears nothing and the flag is reset
    // for the next touch.
    if (touchThumbnail_ && canDrag_) {
        if (scrollRect_) scrollRect_->SetEnabled(true);
        touchThumbnail_->OnPointerUp(event);
    } else {
        canDrag_ = true;
    }
}

void ContentTouchManager::OnCancel() {
    engine::ui::PointerEvent none;
    OnPointerUp(none);
    OnEndDrag(none);
}

// Ends the gesture if the pointer is no longer down but no pointer-up has arrived. OnPointerUp
// clears isPointerDown_, so this happens once per touch.
void ContentTouchManager::OnUpdate() {
    auto* system = engine::ui::EventSystem::Current();
    if (isPointerDown_ && system && !system->IsPointerDown(0)) OnCancel();
}

// A thumbnail.

void ThumbnailItem::Describe(engine::Type<ThumbnailItem>& type) {
    type.Field("image", &Self::image)
        .Field("QuestionMark", &Self::QuestionMark)
        .Field("needToAppearAfterRelease", &Self::needToAppearAfterRelease)
        .Field("clickSoundName", &Self::clickSoundName)
        .Field("appearSoundName", &Self::appearSoundName);
}

void ThumbnailItem::Instantiate(int itemNumber, engine::Object* itemTemplate, const std::string& atlas, int itemsAmount,
                                int chefIndex) {
    itemNumber_ = itemNumber;
    itemTemplate_ = engine::Ref<engine::Object>(itemTemplate);
    atlas_ = atlas;
    itemsAmount_ = itemsAmount;
    chefIndex_ = chefIndex;
}

void ThumbnailItem::OnStart() {
    // Pulled items are created under the nearest ancestor tagged "Screen". Without such an
    // ancestor a drag creates no item.
    for (engine::Object* at = object().parent(); at; at = at->parent()) {
        if (at->CompareTag("Screen")) {
            gameScreen_ = engine::Ref<engine::Object>(at);
            break;
        }
    }
    if (GameData::Character() != CharacterKind::Random || !QuestionMark) return;
    // A surprise: the topping shows from under its question mark.
    covered_ = true;
    // The picture is scaled to nothing until the question mark has shrunk away, 3 s after the
    // start (2.5 s delay and 0.5 s of movement). Until then covered_ blocks both pulling and the
    // tap response.
    if (image) image->object().transform().SetLocalScale({0, 0, 0});
    QuestionMark->object().SetActive(true);
    Tween(QuestionMark->object()).Scale(0.0F).Delay(2.5F).Over(0.5F).With(Ease::InBack).Then([this] {
        covered_ = false;
        Appear();
    });
}

void ThumbnailItem::Appear() {
    if (!image) return;
    image->object().SetActive(true);
    Tween(image->object()).Scale(1.0F).From(0.0F).Over(0.4F).With(Ease::OutBack);
}

void ThumbnailItem::OnBeginDrag(engine::ui::PointerEvent& event) {
    if (covered_) return;
    isDragged_ = true;
    if (image) image->object().SetActive(false);
    // An item that is still being held is reused, so a second one is never created beside it.
    if (!itemUser && itemTemplate_ && gameScreen_) {
        engine::Object& made = engine::Instantiate(*itemTemplate_, gameScreen_.Get());
        made.SetActive(true);
        made.transform().SetPosition(transform().position());
        if (auto* pulled = made.Get<ItemUser>()) {
            // The link back is set before the drag begins, because Toppings reads its thumbnail
            // there to choose the picture.
            pulled->thumbnailItem = engine::Ref<ThumbnailItem>(this);
            itemUser = engine::Ref<ItemUser>(pulled);
        }
    }
    if (itemUser) itemUser->OnBeginDrag(event);
}

void ThumbnailItem::OnDrag(engine::ui::PointerEvent& event) {
    if (itemUser) itemUser->OnDrag(event);
}

void ThumbnailItem::OnEndDrag(engine::ui::PointerEvent& event) {
    if (itemUser) itemUser->OnEndDrag(event);
}

void ThumbnailItem::OnPointerUp(engine::ui::PointerEvent& event) {
    if (isDragged_) {
        sound::Stop(sound::kEffects);
        if (itemUser) {
            // The inside test is read before the item's own OnPointerUp, which destroys the item.
            // If this flag is off, the picture stays hidden until another thumbnail's topping has
            // been used.
            if (needToAppearAfterRelease) {
                if (!itemUser->IsInsideCol()) sound::Play(appearSoundName, 0.3F, 1.4F);
                Appear();
            }
            itemUser->OnPointerUp(event);
        }
    } else if (!covered_) {
        sound::Play(clickSoundName);
        Tween(object()).PunchScale({0.15F, 0.15F, 0}, 6, 0.5F).Over(0.4F);
    }
    isDragged_ = false;
}

// The pulled item.

void ItemUser::Describe(engine::Type<ItemUser>& type) {
    type.Field("selectSoundName", &Self::selectSoundName)
        .Field("useSoundsNames", &Self::useSoundsNames)
        .Field("resourcesPath", &Self::resourcesPath);
}

void ItemUser::OnCreated() {
    itemImage_ = engine::Ref<engine::ui::Image>(object().GetInChildren<engine::ui::Image>(true));
}

void ItemUser::PlaySelectSound() {
    sound::Play(selectSoundName);
}

void ItemUser::SetPosition() {
    transform().SetPosition(finger_);
}

// Has no end of its own: it puts the item at the last stored finger position at the end of each
// frame, until OnEndDrag stops it. OnDrag therefore needs to store no more than the position.
engine::Routine ItemUser::Follow() {
    for (;;) {
        co_await engine::EndOfFrame();
        SetPosition();
    }
}

void ItemUser::OnBeginDrag(engine::ui::PointerEvent& event) {
    finger_ = event.position;
    SetPosition();
    PlaySelectSound();
    follow_ = StartRoutine(Follow());
    if (OnSuccsessItemPulling.HasHandlers()) OnSuccsessItemPulling(*this);
}

void ItemUser::OnDrag(engine::ui::PointerEvent& event) {
    finger_ = event.position;
}

void ItemUser::OnEndDrag(engine::ui::PointerEvent&) {
    StopRoutine(follow_);
}

void ItemUser::OnPointerUp(engine::ui::PointerEvent&) {
    // Handlers are called before the destruction, so they still receive a living item.
    if (OnItemReleasing.HasHandlers()) OnItemReleasing(*this);
    engine::Destroy(object());
}

void ItemUser::OnOverlapStay(engine::physics::Collider2D& other) {
    // Once inside, later contacts are ignored, so the first dough object touched stays the drop
    // area. Leaving clears the flag but not dropArea_, which is why a drop tests both.
    if (isInsideCol_ || !other.object().CompareTag("Dough")) return;
    dropArea_ = engine::Ref<engine::Object>(&other.object());
    isInsideCol_ = true;
}

void ItemUser::OnOverlapEnd(engine::physics::Collider2D& other) {
    if (other.object().CompareTag("Dough")) isInsideCol_ = false;
}

void Toppings::Describe(engine::Type<Toppings>& type) {
    type.Field("oneItemName", &Self::oneItemName).Field("manyItemName", &Self::manyItemName);
}

// The dragged topping is drawn at the dough's zoom. With a zoom of 1.5 it is dragged at 1.5, and
// the placed copy has scale 1 inside a dough scaled by 1.5, so its size doesn't jump on release.
void Toppings::OnStart() {
    const float scale = PreparationPhaseTwoController::DoughScale;
    transform().SetLocalScale({scale, scale, 1});
}

void Toppings::OnBeginDrag(engine::ui::PointerEvent& event) {
    auto& world = engine::World::Current();
    if (thumbnailItem && ItemImage()) {
        // With the Random character each thumbnail carries its own chef, so the folder follows the
        // thumbnail and not the game's character.
        const int chef =
            GameData::Character() == CharacterKind::Random ? thumbnailItem->ChefIndex() : GameData::CharacterIndex();
        const std::string panel = PreparationPhaseTwoController::PanelIndex != 0 ? "Main" : "Veggie";
        const std::string folder = Format(resourcesPath, panel, std::to_string(chef));
        const std::string number = std::to_string(thumbnailItem->ItemNumber());
        std::string name;
        if (thumbnailItem->ItemsAmount() <= 1) {
            name = Format(oneItemName, number);
            // A topping with a single picture is turned about its vertical axis half of the time,
            // so that repeated ones don't all look alike.
            if (world.RandomRange(0, 100) < 50) transform().SetLocalEulerAngles({0, 180, 0});
        } else {
            // The upper bound is exclusive, as the sound index in OnPointerUp also requires: an
            // amount of 3 gives variant 0, 1 or 2.
            name = Format(manyItemName, number, std::to_string(world.RandomRange(0, thumbnailItem->ItemsAmount())));
        }
        ItemImage()->SetSprite(LoadSprite(folder + "/" + name));
        ItemImage()->SetNativeSize();
    }
    // The base call comes last, so the picture is in place when the item starts to follow and the
    // pulling event goes out.
    ItemUser::OnBeginDrag(event);
}

void Toppings::SetPosition() {
    ItemUser::SetPosition();
    const Vec3 at = transform().localPosition();
    // The base call has just put the item back on the finger, so the offset is added once per call
    // and doesn't build up.
    transform().SetLocalPosition(Vec3(at.x, at.y + kAboveFinger, at.z));
}

void Toppings::OnPointerUp(engine::ui::PointerEvent& event) {
    auto& world = engine::World::Current();
    if (isInsideCol_ && dropArea_) {
        if (!useSoundsNames.empty()) {
            sound::Play(useSoundsNames[static_cast<std::size_t>(
                world.RandomRange(0, static_cast<int>(useSoundsNames.size())))]);
        }
        if (world.RandomRange(0, 100) <= 49) Game::Utils::PlayCheffMakingSound();

        // The copy becomes a child of the dough and so moves and scales with it. Rotation is
        // copied to keep a mirrored picture mirrored, and the position is restored after the new
        // parent and scale are set.
        engine::Object& placed = engine::Instantiate(object(), dropArea_.Get());
        const Vec2 at = transform().position();
        placed.transform().SetLocalScale({1, 1, 1});
        placed.transform().SetLocalEulerAngles(transform().localEulerAngles());
        placed.transform().SetPosition(at);
        // The copy loses its pulling behaviour and gets DragDropItem instead, so from now on it is
        // moved as a topping on the pizza.
        if (auto* copy = placed.Get<Toppings>()) engine::Destroy(*copy);
        if (auto* shadow = placed.GetInChildren<engine::ui::Shadow>(true)) shadow->SetEnabled(true);
        placed.Add<DragDropItem>();

        // A thumbnail hidden since its topping was used comes back when a topping from a different
        // thumbnail is placed.
        if (lastUsedThumbnailItem && lastUsedThumbnailItem.Get() != thumbnailItem.Get() &&
            lastUsedThumbnailItem->image && !lastUsedThumbnailItem->image->object().activeSelf()) {
            lastUsedThumbnailItem->Appear();
        }
        lastUsedThumbnailItem = thumbnailItem;
    }
    ItemUser::OnPointerUp(event);
}

// A topping on the pizza.

void DragDropItem::Describe(engine::Type<DragDropItem>& type) {
    type.Field("speed", &Self::speed);
}

// The topping is created on the dough, so its parent here is the dough and the grandparent is the
// layer it is dragged on. It starts as inside, before any overlap has been reported.
void DragDropItem::OnStart() {
    character_ = engine::Ref<engine::Object>(object().parent());
    screen_ = engine::Ref<engine::Object>(character_ ? character_->parent() : nullptr);
    isInsideCol_ = true;
}

void DragDropItem::OnBeginDrag(engine::ui::PointerEvent& event) {
    dragged_ = true;
    auto& rect = static_cast<engine::RectTransform&>(transform());
    const Vec2 local = rect.WorldMatrix().Inverse().Point(event.position);
    // The pivot moves to the touched point, so the topping stays under the finger where it was
    // grabbed instead of jumping to its old pivot.
    rect.pivot = rect.rect().Normalize(local);
    // The offset counts from the pivot and puts the collider at the bottom edge: with a height of
    // 80 and a pivot at 0.75 it is -60.
    if (auto* zone = object().Get<engine::physics::Collider2D>()) zone->SetOffset({0, -(rect.size().y * rect.pivot.y)});
    siblingIndex_ = object().SiblingIndex();
    if (screen_) {
        const Vec3 scale = transform().localScale();
        object().SetParent(screen_.Get());
        // Off the dough, the topping takes over the dough's scale to keep its size: 1 on a dough
        // at 1.5 becomes 1.5. OnEndDrag divides by the same scale to get 1 again.
        if (character_) transform().SetLocalScale(scale * character_->transform().localScale());
    }
    transform().SetPosition(event.position);
}

void DragDropItem::OnDrag(engine::ui::PointerEvent& event) {
    transform().SetPosition(event.position);
}

void DragDropItem::OnEndDrag(engine::ui::PointerEvent&) {
    // Released off the dough, the topping falls away. Otherwise it returns to its old place among
    // its siblings, so the stacking order of the toppings is kept.
    if (!isInsideCol_ || !character_) {
        DropDown();
        return;
    }
    const Vec2 at = transform().position();
    const Vec3 scale = transform().localScale();
    object().SetParent(character_.Get());
    transform().SetLocalScale(scale / character_->transform().localScale());
    object().SetSiblingIndex(siblingIndex_);
    transform().SetPosition(at);
}

void DragDropItem::OnPointerClick(engine::ui::PointerEvent&) {
    // A tap without a drag throws the topping off. A click that ends a drag just clears the flag
    // for the next touch.
    if (!dragged_) DropDown();
    dragged_ = false;
}

void DragDropItem::OnOverlapStay(engine::physics::Collider2D& other) {
    if (other.object().CompareTag("Dough")) isInsideCol_ = true;
}

void DragDropItem::OnOverlapEnd(engine::physics::Collider2D& other) {
    if (other.object().CompareTag("Dough")) isInsideCol_ = false;
}

void DragDropItem::DropDown() {
    Tween(object()).MoveLocal(Vec2(0, -4000)).Relative().AtSpeed(speed).With(Ease::InBack);
    sound::Play("ItemDraggedOutofScreen");
    engine::Object& falling = object();
    // This tween changes nothing and serves as a one-second timer. It holds a reference to the
    // object and not to this component, which is destroyed just below so that the falling topping
    // no longer reacts to touch.
    Tween(falling).Value(0.0F, 1.0F, [](float) {}).Over(1).Then([doomed = engine::Ref<engine::Object>(&falling)] {
        if (doomed) engine::Destroy(*doomed);
    });
    engine::Destroy(*this);
}

}  // namespace kitchen
