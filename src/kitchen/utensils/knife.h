#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "kitchen/ingredients/ingredient_type.h"

namespace kitchen {

class PreparationPhaseTwoController;
class SliceItem;

/// The knife of the cutting board: held, it trails the finger with the blade above it, and its hit area grows
/// while the child keeps missing. A cut that lands plays the chop.
class Knife : public engine::Extends<Knife, engine::Component>,
              public engine::ui::PointerDownHandler,
              public engine::ui::PointerUpHandler,
              public engine::ui::DragHandler {
public:
    static void Describe(engine::Type<Knife>& type);

    static constexpr float UPDATE_SIZE_TIME = 2.0F;
    /// How far below the blade the finger holds it.
    static constexpr float kFingerBelow = 115;

    std::shared_ptr<const engine::Sprite> knifeCutMode;
    bool isEnabled = true;

    void SwitchToCutMode();
    void DoSlicingAnimation(SliceItem& item);
    engine::physics::BoxCollider2D* hitArea() const { return boxCollider2D_.Get(); }

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void IncreaseCollliderSize();

    engine::Ref<engine::physics::BoxCollider2D> boxCollider2D_;
    engine::Vec2 collliderOriginalSize_{};
    float changeColliderSizeTime_ = UPDATE_SIZE_TIME;
    engine::Vec2 finger_{};
    bool isTouched_ = false;
};

/// The ingredient on the board: a cut lands when the knife's width covers its next cutting line, at most one
/// every 1.31 s; each cut shows the next picture, throws juice and darkens the board's stain. After the last cut
/// it tells the controller.
class SliceItem : public engine::Extends<SliceItem, engine::Component>, public engine::physics::TriggerListener {
public:
    static void Describe(engine::Type<SliceItem>& type);

    static constexpr float SLICE_TIME = 1.31F;
    /// The stain darkens by this much of 255 with every cut.
    static constexpr int kStainStep = 12;

    /// The picture after each cut; an empty entry hides the picture.
    std::vector<std::shared_ptr<const engine::Sprite>> sliceSprites;
    /// The cut-off pieces: piece k shows at cut k.
    std::vector<engine::Ref<engine::Object>> slices;
    IngredientType ingredientType = IngredientType::Tomato;
    /// Per cut, the range (from, to) of the knife's offset from the item, in the parent's units.
    std::vector<engine::Vec2> diistanceRangesToSlice;
    /// Colours of the juice, picked at random.
    std::vector<engine::Color> splashGradient;

    const engine::Vec2& CurrentRange() const;

    void Init(PreparationPhaseTwoController* controller, engine::ui::Image* stain);
    void OnOverlapStay(engine::physics::Collider2D& other) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowCut(int index, float knifeX);

    engine::Ref<PreparationPhaseTwoController> controller_;
    engine::Ref<engine::ui::Image> stain_;
    std::shared_ptr<const engine::Template> splashParticlesBlueprint_;
    int currentSlice_ = 0;
    bool sliceFinished_ = false;
    float timeUntilNextSlice_ = SLICE_TIME;
};

}  // namespace kitchen
