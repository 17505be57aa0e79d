// At the stove: the ingredients go into the pot one by one, the pot moves to the middle, and the child stirs the
// mixture through its seven pictures.

#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "kitchen/assembly/preparation_phase_two_controller.h"
#include "kitchen/ingredients/pot_items.h"
#include "kitchen/sound.h"
#include "kitchen/utensils/pot.h"
#include "shell/utils/routines.h"
#include "shell/utils/screen.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

// Follows ZoomToCooking once prep3Cooking has slid in. The skip button returns at once, so
// SkipCooking can run before the stove is turned on 1.5 s later.
void PreparationPhaseTwoController::StartCooking() {
    SetTrigger("SkipAppear");
    ZeluCore::Utils::SetTimer(*this, 1.5F, [this] { TurnOnCooking(); });
}

void PreparationPhaseTwoController::TurnOnCooking() {
    sound::Play("SnapFromScroll");
    if (cookingBase) {
        if (auto* stove = cookingBase->Get<CookingBase>()) stove->TurnOnCooking();
    }
}

void PreparationPhaseTwoController::TurnOffCooking() {
    if (bubbles) bubbles->SetActive(false);
    sound::Play("SnapFromScroll");
    if (cookingBase) {
        if (auto* stove = cookingBase->Get<CookingBase>()) stove->TurnOffCooking();
    }
}

void PreparationPhaseTwoController::OnAddIngredient() {
    if (currentPrepLevel_ != PrepLevel::Prep3Cooking) return;
    ++IngredientsAddCount;
    // If IsAdded is already set at the first addition, the bubbles stay off and the second one
    // turns them on. Otherwise they start with the first.
    if (bubbles &&
        ((IngredientsAddCount == 1 && !SaltTopView::IsAdded) || (IngredientsAddCount == 2 && !bubbles->activeSelf()))) {
        bubbles->SetActive(true);
    }
    // thumbs_ holds one entry per ingredient type, so entries must stay in the map even after
    // their objects are gone. With six types, five additions return here and the sixth goes on;
    // the equality test lets the steps below run once.
    if (IngredientsAddCount != static_cast<int>(thumbs_.size())) return;

    // The pot is full: the mixture takes the place of what lies in it, and the pot comes to the middle.
    if (mixture) {
        mixture->object().SetActive(true);
        if (!mixes_.empty()) mixture->SetSprite(mixes_.front());
    }
    if (pot_ingredients) engine::Destroy(*pot_ingredients);
    if (woodSpoon) woodSpoon->SetActive(true);
    if (pot && pot->parent()) {
        engine::Object& base = *pot->parent();
        // The resting place has to be read before the tween starts to change it.
        potBaseOriginalPosition_ = base.transform().localPosition();
        isMovedPotBase_ = true;
        Tween(base).MoveLocal(Vec2(0, 0)).Over(1).With(Ease::InOutSine);
        // The very wide test comes first, so a screen that passes both tests gets 1 and not 1.1.
        const float scale = ZeluCore::Utils::IsVeryWideScreen() ? 1 : ZeluCore::Utils::IsWideScreen() ? 1.1F : 1.25F;
        Tween(base).Scale(scale).Over(1).With(Ease::Linear);
    }
    // One second is the length of both tweens above, so the spoon sets off when the pot has
    // arrived.
    ZeluCore::Utils::SetTimer(*this, 1, [this] { AnimateWoodSpoonIn(); });
}

void PreparationPhaseTwoController::AnimateWoodSpoonIn() {
    if (!woodSpoon) return;
    sound::Play("Sauce Stir Sound", 2);
    // Stirring is allowed only when the flight ends, so the child can't stir while the tween still
    // moves the spoon.
    Tween(*woodSpoon).MoveLocal(Vec2(112.534F, 83.2752F)).Over(1.5F).With(Ease::OutBounce).Then([this] {
        if (!woodSpoon) return;
        if (auto* spoon = woodSpoon->Get<WoodSpoon>()) spoon->SetInteractable(true);
    });
}

// Each call below kMixtureFrames shows one picture and counts on. The call that finds mixIndex_
// equal to kMixtureFrames ends the stage, and its increment makes later calls return before they
// could start StartPrep4 again.
void PreparationPhaseTwoController::OnChangeMixtureStage() {
    if (mixIndex_ < kMixtureFrames) {
        if (mixture && mixIndex_ < static_cast<int>(mixes_.size())) {
            mixture->SetSprite(mixes_[static_cast<std::size_t>(mixIndex_)]);
        }
        ++mixIndex_;
        return;
    }
    if (mixIndex_ > kMixtureFrames) return;
    ++mixIndex_;
    SetTrigger("Disappear");
    AnimateWoodSpoonOut();
    StartRoutine(StartPrep4(0));
}

void PreparationPhaseTwoController::AnimateWoodSpoonOut() {
    if (!woodSpoon) return;
    if (auto* spoon = woodSpoon->Get<WoodSpoon>()) spoon->SetInteractable(false);
    woodSpoon->transform().SetLocalEulerAngles({0, 0, 0});
    Tween(*woodSpoon).MoveLocal(Vec2(188, -1170)).Over(1).With(Ease::OutSine).Then([this] {
        if (!woodSpoon) return;
        if (auto* spoon = woodSpoon->Get<WoodSpoon>()) spoon->Destroy();
    });
}

// Jumps to the state after stirring, with the last mixture picture showing. Emptying thumbs_ also
// keeps a late OnAddIngredient from filling the pot: its count is at least 1 after the increment
// and can't equal a size of 0.
void PreparationPhaseTwoController::SkipCooking() {
    for (auto& picture : potIngredients_) {
        if (picture) engine::Destroy(*picture);
    }
    potIngredients_.clear();
    for (auto& [type, item] : thumbs_) {
        if (item) engine::Destroy(*item);
    }
    thumbs_.clear();
    // A pending AnimateWoodSpoonIn finds the reference empty and returns.
    if (woodSpoon) engine::Destroy(*woodSpoon);
    if (pot_ingredients) engine::Destroy(*pot_ingredients);
    if (mixture) {
        mixture->object().SetActive(true);
        if (!mixes_.empty()) mixture->SetSprite(mixes_.back());
    }
    SetTrigger("Disappear");
    StartRoutine(StartPrep4(0));
}

}  // namespace kitchen
