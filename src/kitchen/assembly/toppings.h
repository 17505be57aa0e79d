#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/graphics/sprite.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_rect.h"

namespace kitchen {

class ThumbnailItem;
class ItemUser;

/// On the toppings strip one finger does two things: a drag that starts upwards pulls the topping out of the
/// thumbnail under the finger, any other drag scrolls the strip. It sits on the strip's scroll view and hands
/// the touch to the thumbnail.
class ContentTouchManager : public engine::Extends<ContentTouchManager, engine::Component>,
                            public engine::ui::PointerDownHandler,
                            public engine::ui::PointerUpHandler,
                            public engine::ui::BeginDragHandler,
                            public engine::ui::DragHandler,
                            public engine::ui::EndDragHandler {
public:
    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnEndDrag(engine::ui::PointerEvent& event) override;
    /// The touch is lost: the pulled topping lets go.
    void OnCancel();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<ThumbnailItem> touchThumbnail_;
    engine::Ref<engine::ui::ScrollRect> scrollRect_;
    bool canDrag_ = true;
    bool isPointerDown_ = false;
    bool pulling_ = false;
};

/// One topping on the strip. Dragged up, it makes the topping that follows the finger; tapped, it wiggles.
class ThumbnailItem : public engine::Extends<ThumbnailItem, engine::Component> {
public:
    static void Describe(engine::Type<ThumbnailItem>& type);

    /// The one topping pulled out of any thumbnail now.
    static engine::Ref<ItemUser> itemUser;

    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Image> QuestionMark;
    bool needToAppearAfterRelease = true;
    std::string clickSoundName;
    std::string appearSoundName;

    void Instantiate(int itemNumber, engine::Object* itemTemplate, const std::string& atlas, int itemsAmount,
                     int chefIndex);
    /// The picture shows again.
    void Appear();

    int ItemNumber() const { return itemNumber_; }
    int ItemsAmount() const { return itemsAmount_; }
    int ChefIndex() const { return chefIndex_; }
    const std::string& Atlas() const { return atlas_; }

    void OnBeginDrag(engine::ui::PointerEvent& event);
    void OnDrag(engine::ui::PointerEvent& event);
    void OnEndDrag(engine::ui::PointerEvent& event);
    void OnPointerUp(engine::ui::PointerEvent& event);

protected:
    void OnStart() override;

private:
    engine::Ref<engine::Object> itemTemplate_;
    engine::Ref<engine::Object> gameScreen_;
    std::string atlas_;
    int itemNumber_ = 0;
    int itemsAmount_ = 1;
    int chefIndex_ = -10;
    bool isDragged_ = false;
    bool covered_ = false;
};

/// A topping pulled out of the strip, following the finger.
class ItemUser : public engine::Extends<ItemUser, engine::Component>, public engine::physics::TriggerListener {
public:
    static void Describe(engine::Type<ItemUser>& type);

    static engine::Event<ItemUser&> OnSuccsessItemPulling;
    static engine::Event<ItemUser&> OnItemReleasing;

    std::string selectSoundName;
    std::vector<std::string> useSoundsNames;
    /// Where the panel's pictures are: {0} "Veggie" or "Main", {1} the chef.
    std::string resourcesPath;

    engine::Ref<ThumbnailItem> thumbnailItem;
    bool IsInsideCol() const { return isInsideCol_; }
    engine::ui::Image* ItemImage() const { return itemImage_.Get(); }

    virtual void OnBeginDrag(engine::ui::PointerEvent& event);
    virtual void OnDrag(engine::ui::PointerEvent& event);
    virtual void OnEndDrag(engine::ui::PointerEvent& event);
    virtual void OnPointerUp(engine::ui::PointerEvent& event);
    void OnOverlapStay(engine::physics::Collider2D& other) override;
    void OnOverlapEnd(engine::physics::Collider2D& other) override;

protected:
    void OnCreated() override;
    virtual void PlaySelectSound();
    virtual void SetPosition();
    engine::Routine Follow();

    engine::Ref<engine::Object> dropArea_;
    engine::Vec2 finger_{};
    bool isInsideCol_ = false;

private:
    engine::Ref<engine::ui::Image> itemImage_;
    engine::RoutineHandle follow_;
};

/// The only kind of pulled item here: a topping, drawn at the zoomed pizza's scale and floating above the finger.
/// Let go over the pizza, a copy of it stays there.
class Toppings : public engine::Extends<Toppings, ItemUser> {
public:
    static void Describe(engine::Type<Toppings>& type);

    static engine::Ref<ThumbnailItem> lastUsedThumbnailItem;
    /// Sprite names in the atlas: one picture ({0} the item) or variants ({0} the item, {1} the variant).
    std::string oneItemName;
    std::string manyItemName;
    static constexpr float kAboveFinger = 100;

    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;

protected:
    void OnStart() override;
    void SetPosition() override;
};

/// A topping lying on the pizza: it can be moved about, and falls off when dragged off the pizza or tapped.
class DragDropItem : public engine::Extends<DragDropItem, engine::Component>,
                     public engine::ui::PointerClickHandler,
                     public engine::ui::BeginDragHandler,
                     public engine::ui::DragHandler,
                     public engine::ui::EndDragHandler,
                     public engine::physics::TriggerListener {
public:
    static void Describe(engine::Type<DragDropItem>& type);
    float speed = 7000;

    void DropDown();
    void OnPointerClick(engine::ui::PointerEvent& event) override;
    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnEndDrag(engine::ui::PointerEvent& event) override;
    void OnOverlapStay(engine::physics::Collider2D& other) override;
    void OnOverlapEnd(engine::physics::Collider2D& other) override;

protected:
    void OnStart() override;

private:
    engine::Ref<engine::Object> screen_;
    engine::Ref<engine::Object> character_;
    std::size_t siblingIndex_ = 0;
    bool isInsideCol_ = false;
    bool dragged_ = false;
};

/// Fills a format: "{0}" and "{1}" by the arguments, "{0:D2}" as two digits.
std::string Format(std::string format, const std::string& first, const std::string& second = {});

}  // namespace kitchen
