/*
 * Ties the assembly scene together: it opens the scene, listens for the events that end each
 * stage, and sends the button's taps to the stage that is running. currentPrepLevel_ is the shared
 * state that decides what a tap means and whether an added ingredient counts. Stages follow one
 * another through timers, tweens and routines, so objects may be gone when a step runs, and the
 * references are tested at each use. The small helpers for triggers, screen width and timed
 * removal serve the stage code.
 */
#include "kitchen/assembly/preparation_phase_two_controller.h"

#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/mask.h"
#include "kitchen/animation/animation_utils.h"
#include "kitchen/game/game_data.h"
#include "kitchen/ingredients/ingredient.h"
#include "kitchen/ingredients/pot_items.h"
#include "kitchen/sound.h"
#include "kitchen/utensils/dough.h"
#include "kitchen/utensils/pot.h"
#include "shell/utils/routines.h"
#include "shell/windows/window_manager.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;
using engine::Vec3;

// Static, so the value outlives the scene. EnterScene sets it back to 0.
int PreparationPhaseTwoController::IngredientsAddCount = 0;
int PreparationPhaseTwoController::PanelIndex = 0;
float PreparationPhaseTwoController::DoughScale = 1.5F;

// The registered names are plain strings, apart from the members they point to. Renaming a member
// doesn't change its name here, and "spaceingX" has to be looked up in just that spelling.
void PreparationPhaseTwoController::PanelThemeParams::Describe(engine::Type<PanelThemeParams>& type) {
    type.Field("characterKind", &PanelThemeParams::characterKind)
        .Field("thumbnailsCount", &PanelThemeParams::thumbnailsCount)
        .Field("itemsAmount", &PanelThemeParams::itemsAmount)
        .Field("itemScale", &PanelThemeParams::itemScale);
}

void PreparationPhaseTwoController::PanelParams::Describe(engine::Type<PanelParams>& type) {
    type.Field("spaceingX", &PanelParams::spaceingX)
        .Field("thumbsAtlasPath", &PanelParams::thumbsAtlasPath)
        .Field("thumbsNamesPrefix", &PanelParams::thumbsNamesPrefix)
        .Field("addingItem", &PanelParams::addingItem)
        .Field("panelThemeParams", &PanelParams::panelThemeParams);
}

void PreparationPhaseTwoController::Describe(engine::Type<PreparationPhaseTwoController>& type) {
    type.Field("scroller", &Self::scroller)
        .Field("panelParams", &Self::panelParams)
        .Field("screen", &Self::screen)
        .Field("knife", &Self::knife)
        .Field("roller", &Self::roller)
        .Field("pizza_pad", &Self::pizza_pad)
        .Field("pizza_oven", &Self::pizza_oven)
        .Field("smoke", &Self::smoke)
        .Field("pot", &Self::pot)
        .Field("ladle", &Self::ladle)
        .Field("prep4", &Self::prep4)
        .Field("prep5", &Self::prep5)
        .Field("prepOven", &Self::prepOven)
        .Field("prep3Cooking", &Self::prep3Cooking)
        .Field("prep3Cutting", &Self::prep3Cutting)
        .Field("woodSpoon", &Self::woodSpoon)
        .Field("mixture", &Self::mixture)
        .Field("cheese_thumb", &Self::cheese_thumb)
        .Field("grater", &Self::grater)
        .Field("firstItemBlueprint", &Self::firstItemBlueprint)
        .Field("cheese", &Self::cheese)
        .Field("cuttingBoard", &Self::cuttingBoard)
        .Field("pot_ingredients", &Self::pot_ingredients)
        .Field("snapScrollRelativeSpeed", &Self::snapScrollRelativeSpeed)
        .Field("playButtonAnimator", &Self::playButtonAnimator)
        .Field("dust", &Self::dust)
        .Field("cookingBase", &Self::cookingBase)
        .Field("homeButton", &Self::homeButton)
        .Field("bubbles", &Self::bubbles)
        .Field("stain", &Self::stain)
        .Field("prep2", &Self::prep2)
        .Field("shapeSelectionPanel", &Self::shapeSelectionPanel)
        .Field("pastryBoard", &Self::pastryBoard)
        .Method("OnTapNextButton", &Self::OnTapNextButton)
        .Method("OnTapHome", &Self::OnTapHome);
}

void PreparationPhaseTwoController::OnCreated() {
    // These events come from the utensils and ingredients, which don't need to know the
    // controller. They are connected on creation, before OnStart begins the scene.
    Listen(WoodSpoon::OnChangeMixtureStage, [this] { OnChangeMixtureStage(); });
    Listen(Ingredient::OnAddIngredient, [this] { OnAddIngredient(); });
    Listen(Dough::OnFinishDough, [this] { OnFinishDough(); });
    Listen(Dough::OnFinishCheese, [this] { OnFinishCheese(); });
    Listen(Dough::OnFinishSouce, [this] { OnFinishSouce(); });
    Listen(PotIngredient::OnStartFrying, [this] {
        // The frying follows the first ingredient in a moment, and ends with the cooking.
        ZeluCore::Utils::SetTimer(*this, 2.15F, [this] {
            // The level is tested when the timer fires, not when it is set. If the stage has moved
            // on within the 2.15 s, the loop doesn't start.
            if (currentPrepLevel_ == PrepLevel::Prep3Cooking)
                sound::Play("Sauce Fry Loop No Stir", 0.1F, 1, sound::kRunning, true);
        });
    });
    // The pot is empty in a new game, whatever the last one left in it.
    ClearPotFlags();
}

void PreparationPhaseTwoController::OnStart() {
    StartRoutine(EnterScene());
}

void PreparationPhaseTwoController::OnDestroyed() {
    // The frying and the baking loops, and the switched-off back key, belong to this scene.
    sound::Stop(sound::kRunning);
    // The back key is switched on again only if this controller had switched it off, so a block
    // set by someone else stays.
    if (auto* windows = ZeluCore::WindowManager::instance; windows && backKeyOff_) windows->IsBackButtonEnable = true;
}

// Opens the scene as a routine, because it may have to wait for the child to choose a shape. The
// order matters: shape first, then the setup that uses it, then the dough's entrance.
engine::Routine PreparationPhaseTwoController::EnterScene() {
    if (HasShapes(GameData::Character()) && shapeSelectionPanel) {
        shapeSelectionPanel->Show();
        // The wait also ends if the panel disappears; otherwise the routine would ask a missing
        // panel for its choice.
        co_await engine::Until([this] { return !shapeSelectionPanel || shapeSelectionPanel->DidChooseShape(); });
    } else {
        // Chefs without shapes, or a scene without the panel, get a round pizza, which also
        // replaces a shape left from an earlier game.
        GameData::CurrentShapeType = ShapeType::Circle;
    }
    InitWithChosenShape();
    if (screen) {
        if (auto* fader = screen->Get<CanvasGroupTween>()) AnimationUtils::AnimateFade(*fader, 0, 1, 0, 0.3F);
    }
    Ingredient::StartGamePlay();
    // A count left over from an earlier game would spoil the test in OnAddIngredient. Left at 4
    // with four ingredients to add, it would reach 5 on the first one and never equal 4.
    IngredientsAddCount = 0;
    if (!dough_) co_return;

    // The final size is read before the tween enlarges the dough. A dough of scale 1.5 starts at
    // 4.5 and drops back to 1.5.
    const Vec3 size = dough_->transform().localScale();
    Tween(*dough_).Scale(size).From(size * 3.0F).Over(2).With(Ease::OutBounce);
    sound::PlayDelayed("Dough Drops on Surface Opt 1", 0.73F);
    co_await engine::Seconds(0.5F);
    // The dough may have been destroyed during the half second of waiting.
    if (!dough_) co_return;
    if (auto* shadow = dough_->Get<engine::ui::Shadow>()) shadow->SetEnabled(true);
    dough_->SetSiblingIndex(0);
    if (dust) {
        dust->SetActive(true);
        ZeluCore::Utils::SetTimer(*this, 3, [this] {
            if (dust) engine::Destroy(*dust);
        });
    }
}

void PreparationPhaseTwoController::SetTrigger(const char* trigger) {
    if (playButtonAnimator) playButtonAnimator->SetTrigger(trigger);
}

void PreparationPhaseTwoController::SkipAppear() {
    SetTrigger("SkipAppear");
}

void PreparationPhaseTwoController::PlayAppear() {
    SetTrigger("NextAppear");
}

// Used to place stage groups just off the left edge. Without a screen object it falls back to
// 2048.
float PreparationPhaseTwoController::ScreenWidth() const {
    if (!screen) return 2048;
    return static_cast<const engine::RectTransform&>(screen->transform()).size().x;
}

// The removal timer starts now, not when the move does, so destroyAfter has to cover the 0.5 s
// delay as well. A move of 2000 at speed 3500 takes about 0.57 s and ends near 1.07 s, within the
// 1.5 and 2 s that the cutting stage passes.
void PreparationPhaseTwoController::SendAway(engine::Object& object, engine::Vec2 by, float destroyAfter) {
    Tween(object).MoveLocal(by).Relative().AtSpeed(3500).Delay(0.5F).With(Ease::InBack);
    DestroyLater(object, destroyAfter);
}

void PreparationPhaseTwoController::DestroyLater(engine::Object& object, float seconds) {
    // Holds a Ref instead of the plain reference, since the object may be destroyed by other means
    // before the time is up.
    ZeluCore::Utils::SetTimer(*this, seconds, [doomed = engine::Ref<engine::Object>(&object)] {
        if (doomed) engine::Destroy(*doomed);
    });
}

// One button serves the whole scene, and the current level decides what a tap does. The skips for
// cutting and cooking hide the button themselves, which matters because the level may change only
// later and a second tap would repeat the skip.
void PreparationPhaseTwoController::OnTapNextButton() {
    switch (currentPrepLevel_) {
        case PrepLevel::Prep2:
            if (dough_) {
                // The dough is only told to take its last stage. The move to the cutting board is
                // left to OnFinishDough, as after normal rolling.
                if (auto* rolled = dough_->Get<Dough>()) rolled->SetLastDoughStage();
            }
            break;
        case PrepLevel::Prep3Cutting:
            SkipCutting();
            break;
        case PrepLevel::Prep3Cooking:
            SkipCooking();
            break;
        case PrepLevel::Prep4:
            SkipSauceAndCheese();
            break;
        case PrepLevel::Prep5:
            // Hidden before the page turns, so a quick second tap can't turn two pages.
            SetTrigger("Disappear");
            TurnToppingsPage();
            break;
        case PrepLevel::prepOven:
            // Baking runs on its own timing and can't be skipped, so a tap does nothing.
            break;
    }
}

void PreparationPhaseTwoController::OnTapHome() {
    engine::World::Current().scenes().Load("Home");
}

}  // namespace kitchen
