#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "kitchen/assembly/next_button.h"
#include "kitchen/assembly/shape_selection_panel.h"
#include "kitchen/game/character_kind.h"
#include "kitchen/ingredients/ingredient_type.h"

namespace kitchen {

/// The assembly scene: the child turns the rolled-out dough into a pizza in six stages (rolling, cutting,
/// cooking, sauce and cheese, toppings, the oven) and the baked pizza, on its tray, is carried into the eating
/// scene. This component holds the scene's objects and drives the stages; it listens to the utensils' events and
/// moves the stage groups in and out. Each stage's choreography is in a file of its own.
class PreparationPhaseTwoController : public engine::Extends<PreparationPhaseTwoController, engine::Component> {
public:
    static void Describe(engine::Type<PreparationPhaseTwoController>& type);

    enum class PrepLevel { Prep2 = 0, Prep3Cutting = 1, Prep3Cooking = 2, Prep4 = 3, Prep5 = 4, prepOven = 5 };

    /// One chef's toppings on one panel.
    struct PanelThemeParams {
        static void Describe(engine::Type<PanelThemeParams>& type);
        CharacterKind characterKind = CharacterKind::Sweet;
        int thumbnailsCount = 0;
        /// Picture variants per item number; an item beyond the list has 1.
        std::vector<int> itemsAmount;
        float itemScale = 1;
    };
    /// A toppings panel of the strip: 0 the vegetables, 1 the main toppings.
    struct PanelParams {
        static void Describe(engine::Type<PanelParams>& type);
        int spaceingX = 0;
        /// Folder of the panel's thumbnails, a format with {0} the chef.
        std::string thumbsAtlasPath;
        /// A thumbnail's picture in that folder, with {0} the item number and {1} the chef.
        std::string thumbsNamesPrefix;
        engine::Ref<engine::Object> addingItem;
        std::vector<PanelThemeParams> panelThemeParams;
    };

    static constexpr int kMixtureFrames = 7;

    // The scene's objects.
    engine::Ref<engine::Object> scroller;
    std::vector<PanelParams> panelParams;
    engine::Ref<engine::Object> screen;
    engine::Ref<engine::Object> knife;
    engine::Ref<engine::Object> roller;
    engine::Ref<engine::Object> pizza_pad;
    engine::Ref<engine::RectTransform> pizza_oven;
    engine::Ref<engine::Object> smoke;
    engine::Ref<engine::Object> pot;
    engine::Ref<engine::Object> ladle;
    engine::Ref<engine::Object> prep4;
    engine::Ref<engine::Object> prep5;
    engine::Ref<engine::Object> prepOven;
    engine::Ref<engine::Object> prep3Cooking;
    engine::Ref<engine::Object> prep3Cutting;
    engine::Ref<engine::Object> woodSpoon;
    engine::Ref<engine::ui::Image> mixture;
    engine::Ref<engine::ui::Image> cheese_thumb;
    engine::Ref<engine::Object> grater;
    engine::Ref<engine::Object> firstItemBlueprint;
    engine::Ref<engine::Object> cheese;
    engine::Ref<engine::Object> cuttingBoard;
    engine::Ref<engine::Object> pot_ingredients;
    /// Canvas units per frame of the toppings strip's return scroll, over the content's width.
    float snapScrollRelativeSpeed = 0.35F;
    engine::Ref<NextButton> playButtonAnimator;
    engine::Ref<engine::Object> dust;
    engine::Ref<engine::Object> cookingBase;
    engine::Ref<engine::Object> homeButton;
    engine::Ref<engine::Object> bubbles;
    engine::Ref<engine::ui::Image> stain;
    engine::Ref<engine::Object> prep2;
    engine::Ref<ShapeSelectionPanel> shapeSelectionPanel;
    /// The board the dough is rolled on, drawn behind the dough; it leaves with the rolling pin.
    engine::Ref<engine::Object> pastryBoard;

    /// Pot ingredients added in this cooking stage; the pot items number their drop sounds by it.
    static int IngredientsAddCount;
    /// The toppings panel on the strip.
    static int PanelIndex;
    /// The dough's zoom for sauce and toppings, and a dragged topping's scale.
    static float DoughScale;

    void OnTapNextButton();
    void OnTapHome();
    /// A slice item has had its last cut.
    void FinishSlice(IngredientType type);

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    // Entry and set-up.
    engine::Routine EnterScene();
    void InitWithChosenShape();
    void InstantiateDough();
    void InstantiateCharacterBlueprints();
    void SetTrigger(const char* trigger);
    void SkipAppear();
    void PlayAppear();
    float ScreenWidth() const;
    /// Moves off screen by `by` at 3500 units a second after 0.5 s, and is destroyed `destroyAfter` s from now.
    void SendAway(engine::Object& object, engine::Vec2 by, float destroyAfter);
    void DestroyLater(engine::Object& object, float seconds);

    // Rolling and cutting.
    void OnFinishDough();
    void StartPrep3();
    void MoveKnifeToCuttingPosition();
    void MoveToCuttingBoard(engine::Object& item);
    void PrepareSliceItemToCut(engine::Object& item);
    void SkipCutting();
    void ZoomToCooking();

    // Cooking.
    void StartCooking();
    void TurnOnCooking();
    void TurnOffCooking();
    void OnAddIngredient();
    void AnimateWoodSpoonIn();
    void AnimateWoodSpoonOut();
    void OnChangeMixtureStage();
    void SkipCooking();

    // Sauce and cheese.
    engine::Routine StartPrep4(float delay);
    void OnFinishSouce();
    void ZoomDough(float delay);
    void EnableGraterAndCheese();
    void OnFinishCheese();
    void OnMoveCheeseItemsToThumbPosition();
    void DisableGraterAndCheese();
    void SkipSauceAndCheese();
    void ScaleDoughCollider(float factor);

    // Toppings.
    void StartPrep5();
    engine::Routine PreparePanel();
    void BuildPanel(int panelIndex);
    void CreateScrollerItem(const std::shared_ptr<const engine::Sprite>& sprite, const std::string& atlas,
                            int itemNumber, engine::Object* itemTemplate, float itemScale, int itemsAmount,
                            int chefIndex);
    engine::Routine SmoothScrollToStart();
    void TurnToppingsPage();
    void DisableHomeButton();

    // The oven.
    engine::Routine StartPrepOven();
    engine::Routine BakeAnimation();

    std::vector<std::shared_ptr<const engine::Sprite>> mixes_;
    bool stopScroll_ = false;
    int mixIndex_ = 1;
    std::vector<IngredientType> sliceItemsIngredientTypes_;
    std::map<IngredientType, engine::Ref<engine::Object>> sliceItems_;
    std::map<IngredientType, engine::Ref<engine::Object>> thumbs_;
    std::vector<engine::Ref<engine::Object>> potIngredients_;
    PrepLevel currentPrepLevel_ = PrepLevel::Prep2;
    bool isZoomedDough_ = false;
    engine::Vec3 potBaseOriginalPosition_{};
    bool isMovedPotBase_ = false;
    engine::Ref<engine::Object> dough_;
    engine::RoutineHandle scrollRoutine_;
    engine::RoutineHandle ovenRoutine_;
    engine::RoutineHandle sauceTimer_;
    bool backKeyOff_ = false;
};

}  // namespace kitchen
