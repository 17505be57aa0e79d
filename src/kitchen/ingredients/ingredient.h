#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace kitchen {

/// Something the child drags from the shelf onto its silhouette, the outline drawn where it belongs in a
/// container (the bowl, the pot). A miss sends it back to its start and makes every silhouette easier to hit; a
/// hit snaps it onto the silhouette, plays its opening clip, shows its picture inside the container, raises
/// `OnAddIngredient` and removes it. Only one ingredient is on its way in at a time: from the hit until its
/// `CompleteAddToBowl` every ingredient ignores input.
///
/// The opening clip calls `AddToBowl` at the moment the contents land. Each kind names the tag of its
/// silhouette in `OnOverlapBegin` (see `Accepts`). Positions are in the overlay canvas, where world units are
/// screen pixels.
class Ingredient : public engine::Extends<Ingredient, engine::Component>,
                   public engine::ui::PointerDownHandler,
                   public engine::ui::PointerUpHandler,
                   public engine::ui::BeginDragHandler,
                   public engine::ui::DragHandler,
                   public engine::ui::EndDragHandler,
                   public engine::physics::TriggerListener {
public:
    static void Describe(engine::Type<Ingredient>& type);

    static constexpr float RETURN_TIME = 0.3F;
    static constexpr float SNAP_SPEED = 1000;

    /// True from a hit until that ingredient's `CompleteAddToBowl`; every ingredient is still meanwhile.
    static bool isDoingAnimation;
    /// How many times its base size every silhouette's drop zone is: doubled by a miss, quartered by a hit.
    static int coliderScaleByWrongAnswers;
    /// Once for every ingredient that has gone all the way into its container.
    static engine::Event<> OnAddIngredient;

    /// The outline with the drop zone (a box or capsule collider); its tag names the kind.
    engine::Ref<engine::Object> silhouette;
    /// The ingredient's picture inside the container, hidden until it is added.
    engine::Ref<engine::Object> bowlIngredient;
    std::string openSound;
    float bowlIngredientFadeTo = 1;

    /// A new game: drop zones back to their own size.
    static void StartGamePlay();
    void Init(engine::Object* silhouette, engine::Object* bowlIngredient);

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnEndDrag(engine::ui::PointerEvent& event) override;
    /// Snaps onto the silhouette when the overlapped collider carries this kind's tag.
    void OnOverlapBegin(engine::physics::Collider2D& other) override;

    /// Starts the snap onto the silhouette.
    void Animate();
    /// The end of the snap: the opening begins.
    void Open();
    virtual void PlayOpenSound();
    /// The contents land in the container.
    virtual void AddToBowl();
    virtual void CompleteAddToBowl();

protected:
    /// The silhouette tag this kind goes into.
    virtual bool Accepts(const engine::Object& other) const = 0;

    void OnCreated() override;
    void OnStart() override;

    engine::ui::Image* image() const { return image_.Get(); }
    engine::RectTransform& rect() const;
    /// How far the opening clip has played, as a fraction of its length; 1 without a clip.
    float OpeningProgress() const;
    /// Shows the sprite on the ingredient's own picture, sized to it when asked.
    void ShowOwnFrame(const std::shared_ptr<const engine::Sprite>& sprite, bool native_size);

private:
    /// The silhouette's drop zone, box or capsule: its size and a setter.
    engine::Vec2 ZoneSize() const;
    void SetZoneSize(engine::Vec2 size);
    /// The pointer's place in the world: the overlay canvas's units are screen pixels.
    void FollowPointer(const engine::ui::PointerEvent& event);
    void CallOnAddIngredient();

    engine::Ref<engine::ui::Image> image_;
    engine::Vec2 baseColiderSize_{};
    engine::Vec3 baseLocalPosition_{};
};

/// One kind that goes into the silhouette tagged with its own name; the rest is the base's.
template <class Derived>
class TaggedIngredient : public engine::Extends<Derived, Ingredient> {
protected:
    bool Accepts(const engine::Object& other) const override { return other.CompareTag(Derived::kTag); }
};

}  // namespace kitchen
