// Sauce and cheese: the stove leaves, the pot and ladle stay, the dough comes back for its sauce; then the cheese
// block flies in, the child grates, and grater and cheese leave for the toppings.

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/mask.h"
#include "kitchen/assembly/preparation_phase_two_controller.h"
#include "kitchen/game/game_data.h"
#include "kitchen/game/game_utils.h"
#include "kitchen/sound.h"
#include "kitchen/utensils/dough.h"
#include "kitchen/utensils/grater.h"
#include "kitchen/utensils/ladle.h"
#include "kitchen/utensils/scene_chef.h"
#include "shell/utils/routines.h"
#include "shell/utils/screen.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

namespace {

// Multiplies the collider's current size, so calls compound: the dough's 0.25 on entering this
// stage and the later 4 bring it back to its full size. An object that is null or has no capsule
// is left alone.
void ScaleCapsule(engine::Object* object, float factor) {
    if (!object) return;
    if (auto* capsule = object->Get<engine::physics::CapsuleCollider2D>()) capsule->SetSize(capsule->size() * factor);
}

void ShowCheeseSprite(engine::ui::Image* image, const std::string& name) {
    if (!image) return;
    // The sprite goes in first because the native size is taken from the picture the image holds
    // at that moment.
    image->SetSprite(LoadSprite(ThemePath("Prep 04/" + name)));
    image->SetNativeSize();
}

}  // namespace

void PreparationPhaseTwoController::ScaleDoughCollider(float factor) {
    ScaleCapsule(dough_.Get(), factor);
}

// Runs as a routine: it waits out the delay, lets a moved pot base return to its place, then shows
// the stage and moves the pot and the dough under it. The ladle and the dough slide in while the
// base leaves.
engine::Routine PreparationPhaseTwoController::StartPrep4(float delay) {
    if (delay > 0) co_await engine::Seconds(delay);
    currentPrepLevel_ = PrepLevel::Prep4;
    engine::Object* base = pot ? pot->parent() : nullptr;
    if (isMovedPotBase_ && base) {
        Tween(*base).MoveLocal(potBaseOriginalPosition_).Over(1).With(Ease::InOutSine);
        Tween(*base).Scale(1.0F).Over(1).With(Ease::Linear);
        // A hair longer than the one-second tweens, so the base is back at its place and at scale
        // 1 before the pot's position is read below.
        co_await engine::Seconds(1.01F);
        // Read again after the wait, because the pot can be destroyed in the meantime, as skipping
        // this stage does.
        base = pot ? pot->parent() : nullptr;
    }
    if (prep4) prep4->SetActive(true);
    TurnOffCooking();
    if (sound::IsPlaying(sound::kRunning)) sound::Stop(sound::kRunning);

    if (pot && prep4) {
        // The position is taken before the change of parent and written back after it, so the pot
        // stays where it was on screen. The dough below is handled the same way.
        const Vec2 at = pot->transform().position();
        pot->SetParent(prep4.Get());
        // The pot is already a child here, so the count is at least 1 and the subtraction can't
        // wrap. With two children the index is 1; with three or more it is 2.
        pot->SetSiblingIndex(std::min<std::size_t>(2, prep4->children().size() - 1));
        pot->transform().SetPosition(at);
        if (auto* shadow = pot->Get<engine::ui::Shadow>()) shadow->SetEnabled(true);
    }
    // The base goes after the pot has been taken out of it, otherwise the pot would leave and be
    // destroyed along with it.
    if (base) SendAway(*base, {-2000, 0}, 1.5F);
    sound::PlayDelayed("ItemDraggedOutofScreen", 0.5F);
    if (ladle) {
        const Vec3 place = ladle->transform().localPosition();
        Tween(*ladle).MoveLocal(place).From(Vec3(place.x, -900, place.z)).Delay(0.5F).Over(1).With(Ease::OutSine);
    }
    // The dough's collider is a quarter of its size while the sauce is poured; OnFinishSouce
    // multiplies it by 4 again.
    ScaleDoughCollider(0.25F);
    ScaleCapsule(pot.Get(), 0.25F);
    if (dough_ && prep4) {
        const Vec2 at = dough_->transform().position();
        dough_->SetParent(prep4.Get());
        dough_->SetSiblingIndex(0);
        dough_->transform().SetPosition(at);
        Tween(*dough_).MoveLocalX(300).Delay(0.5F).Over(1).With(Ease::OutSine).Then([this] { SkipAppear(); });
    }
}

void PreparationPhaseTwoController::OnFinishSouce() {
    // The end of the sauce counts in this stage alone; the event arriving at another level changes
    // nothing.
    if (currentPrepLevel_ != PrepLevel::Prep4) return;
    ZoomDough(1.5F);
    ScaleDoughCollider(4);
    // At 3500 units a second, 3000 units take about 0.86 s. With the 0.5 s wait the pot is gone at
    // about 1.36 s, before its destruction at 1.5 s.
    if (pot) SendAway(*pot, {-3000, 0}, 1.5F);
    if (ladle) {
        // The ladle stays in the scene for another 1.5 s, so it is disabled at once.
        if (auto* spoon = ladle->Get<Ladle>()) spoon->isEnabled = false;
        SendAway(*ladle, {-3000, 0}, 1.5F);
    }
    sound::PlayDelayed("ItemDraggedOutofScreen", 0.5F);
    if (!cheese_thumb) {
        // Two seconds match the thumbnail's path below, one of delay and one of movement, so the
        // grater comes at the same moment either way. The handle is kept so that skipping can
        // cancel the timer.
        sauceTimer_ = ZeluCore::Utils::SetTimer(*this, 2, [this] { EnableGraterAndCheese(); });
        return;
    }
    cheese_thumb->object().SetActive(true);
    // For the Random character a new chef is drawn here, before the cheese picture is loaded. The
    // flag passed is true for each shape but the circle.
    if (GameData::Character() == CharacterKind::Random) {
        GameData::PhaseTwoRandomChefIndex =
            Game::Utils::GetRandomCharacterIndex(GameData::CurrentShapeType != ShapeType::Circle);
    }
    ShowCheeseSprite(cheese_thumb.Get(), "cheese-thumb");
    const Vec3 place = cheese_thumb->transform().localPosition();
    Tween(cheese_thumb->object())
        .MoveLocal(place)
        .From(Vec3(place.x, -1000, place.z))
        .Delay(1)
        .Over(1)
        .With(Ease::OutSine)
        .Then([this] { EnableGraterAndCheese(); });
}

// The flag and DoughScale are set at once, while the dough itself grows after the delay. Toppings
// reads DoughScale when it starts, so the value must be set even if there is no dough to move.
void PreparationPhaseTwoController::ZoomDough(float delay) {
    isZoomedDough_ = true;
    float y = 80;
    if (ZeluCore::Utils::IsVeryWideScreen()) {
        DoughScale = 1.25F;
    } else if (ZeluCore::Utils::IsWideScreen()) {
        DoughScale = 1.3F;
        y = 120;
    } else {
        DoughScale = 1.5F;
    }
    if (!dough_) return;
    Tween(*dough_).Scale(DoughScale).Delay(delay).Over(1).With(Ease::Linear);
    Tween(*dough_).MoveLocal(Vec2(0, y)).Delay(delay).Over(1).With(Ease::OutSine);
}

// Reached from the thumbnail's landing, from the timer or from a skip. The grater is fitted to the
// theme before it is shown, and the thumbnail is hidden as the full cheese gets its picture.
void PreparationPhaseTwoController::EnableGraterAndCheese() {
    if (grater) {
        if (auto* rubbing = grater->Get<Grater>()) rubbing->AdjustTransformsToCurrentTheme();
        grater->SetActive(true);
    }
    if (cheese) ShowCheeseSprite(cheese->GetInChildren<engine::ui::Image>(true), "cheese");
    if (cheese_thumb) cheese_thumb->object().SetActive(false);
}

void PreparationPhaseTwoController::OnFinishCheese() {
    if (!playButtonAnimator || !playButtonAnimator->IsInState(NextButton::kHidden)) SetTrigger("Disappear");
    if (grater) {
        if (auto* rubbing = grater->Get<Grater>()) rubbing->SetInteractable(false);
    }
    if (cheese) {
        // The clip is switched off before the tween below takes over the movement in the cheese.
        if (auto* clip = cheese->GetInChildren<engine::Animation>(true)) clip->SetEnabled(false);
        if (auto* block = cheese->Child(0)) {
            Tween(*block).MoveLocal(Vec3(0, 0, 0)).Delay(0.5F).Over(0.3F).With(Ease::OutSine);
        }
    }
    if (grater) {
        // The cheese block settles at 0.8 s and the grater at 1 s, so the next step hangs on the
        // grater, the later of the two. Without a grater it follows at once.
        Tween(*grater).MoveLocal(Vec2(251, -8.5F)).Delay(0.5F).Over(0.5F).With(Ease::OutSine).Then([this] {
            OnMoveCheeseItemsToThumbPosition();
        });
    } else {
        OnMoveCheeseItemsToThumbPosition();
    }
}

// Both branches end in StartPrep5; with a thumbnail it waits until the cheese has dropped out of
// view.
void PreparationPhaseTwoController::OnMoveCheeseItemsToThumbPosition() {
    DisableGraterAndCheese();
    if (!cheese_thumb) {
        StartPrep5();
        return;
    }
    Tween(cheese_thumb->object()).MoveLocalY(-1000).Over(1).With(Ease::OutSine).Then([this] {
        StartPrep5();
        if (cheese_thumb) DestroyLater(cheese_thumb->object(), 0.1F);
    });
}

void PreparationPhaseTwoController::DisableGraterAndCheese() {
    if (grater) engine::Destroy(*grater);
    if (!cheese_thumb) return;
    cheese_thumb->object().SetActive(true);
    // The thumbnail gets its picture in OnFinishSouce. If it still has none, as when the stage is
    // skipped before that, it is loaded here.
    if (!cheese_thumb->sprite) ShowCheeseSprite(cheese_thumb.Get(), "cheese-thumb");
}

void PreparationPhaseTwoController::SkipSauceAndCheese() {
    SetTrigger("Disappear");
    // A grater on its way in after the sauce would arrive at a grater that is gone.
    StopRoutine(sauceTimer_);
    // The thumbnail's tween also ends in EnableGraterAndCheese, so it has to be stopped along with
    // the timer.
    if (cheese_thumb) StopTweens(cheese_thumb->object());
    if (pot) engine::Destroy(*pot);
    if (ladle) engine::Destroy(*ladle);
    EnableGraterAndCheese();
    if (dough_) {
        if (auto* rolled = dough_->Get<Dough>()) rolled->AddAllSuaceAndCheese();
    }
}

}  // namespace kitchen
