#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "kitchen/ingredients/ingredient.h"

namespace kitchen {

/// The stove's switch and light.
class CookingBase : public engine::Extends<CookingBase, engine::Component> {
public:
    static void Describe(engine::Type<CookingBase>& type);

    std::shared_ptr<const engine::Sprite> cookingLightOn, cookingLightOff, cookingSwitchOn, cookingSwitchOff;
    engine::Ref<engine::ui::Image> lightImage, switchImage;

    void TurnOnCooking();
    void TurnOffCooking();
};

/// The wooden spoon in the pot: dragged round, it swings between two circles about the pot's centre (its
/// parent), and every fiftieth drag is a new stage of the mixture.
class WoodSpoon : public engine::Extends<WoodSpoon, engine::Component>, public engine::ui::DragHandler {
public:
    static void Describe(engine::Type<WoodSpoon>& type);

    static constexpr float START_RADIUS = 140;
    static constexpr float kInnerRadius = 100;
    static engine::Event<> OnChangeMixtureStage;

    std::shared_ptr<const engine::Sprite> wood_spoon;
    std::shared_ptr<const engine::Sprite> wood_spoon_cut;
    bool interactable = false;

    void SetInteractable(bool on);
    /// The pointer's direction from the pot's centre, at that distance.
    engine::Vec2 GetLocalTargetAnchoredPositon(engine::Vec2 screen, float radius) const;
    static float GetWoodSpoonZRotation(engine::Vec2 anchored);
    void Destroy();

    void OnDrag(engine::ui::PointerEvent& event) override;

private:
    int onDragCallsCount_ = 0;
    float targetRadius_ = START_RADIUS;
    float lastLerpedRadius_ = START_RADIUS;
};

/// The pot seen from the side: each dip of the ladle plays the next third of its clip "pot".
class Pot : public engine::Extends<Pot, engine::Component> {
public:
    static void Describe(engine::Type<Pot>& type);

    engine::Ref<engine::ui::Image> souceImage;

    void AnimateNextPart();
    void SetSouceFrame(int index);

private:
    int animationPart_ = 0;
};

/// The pot seen from above, dragged as an ingredient onto the spot tagged "Pot".
class PotTopView : public TaggedIngredient<PotTopView> {
public:
    static constexpr const char* kTag = "Pot";
    static void Describe(engine::Type<PotTopView>& type);

    engine::Ref<engine::ui::Image> souceImage;
    void SetSouceFrame(int index);
};

/// Shows the chef's sauce-in-the-pot picture `index` on an image, at its own size; a missing one is logged and the
/// image keeps its picture.
void ShowPotSauce(engine::ui::Image* image, int index);

}  // namespace kitchen
