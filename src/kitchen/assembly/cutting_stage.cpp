// From the rolled dough to the cutting board: the pin and dough leave, the board slides in, and the chef's
// ingredients are cut one after the other, each flying off towards its place by the pot.

#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "kitchen/assembly/preparation_phase_two_controller.h"
#include "kitchen/sound.h"
#include "kitchen/utensils/knife.h"
#include "kitchen/utensils/roller.h"
#include "shell/utils/routines.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

// Runs when Dough reports the rolling done. The button is hidden first, because currentPrepLevel_
// stays Prep2 until StartPrep3 and a tap would still go to the dough. The nested timers add up to
// 1.51 s before the board slides in.
void PreparationPhaseTwoController::OnFinishDough() {
    SetTrigger("Disappear");
    if (roller) SendAway(*roller, {0, -2000}, 2);
    if (pastryBoard) SendAway(*pastryBoard, {0, -2000}, 2);
    if (dough_) Tween(*dough_).MoveLocal(Vec2(2000, 0)).Relative().AtSpeed(3500).Delay(0.5F).With(Ease::InBack);
    sound::PlayDelayed("ItemDraggedOutofScreen", 0.5F);
    ZeluCore::Utils::SetTimer(*this, 0.5F, [this] {
        if (roller) {
            if (auto* pin = roller->GetInChildren<Roller>(true)) pin->SetInteractable(false);
        }
        ZeluCore::Utils::SetTimer(*this, 1.01F, [this] {
            if (!prep3Cutting) return;
            prep3Cutting->SetActive(true);
            // The board's own place is read before the tween puts it one screen width to the left,
            // so it slides back to where the scene laid it out.
            const Vec3 place = prep3Cutting->transform().localPosition();
            Tween(*prep3Cutting).MoveLocal(place).From(Vec3(-ScreenWidth(), place.y, place.z)).Over(0.5F).Then([this] {
                StartPrep3();
            });
        });
    });
}

void PreparationPhaseTwoController::StartPrep3() {
    // The cooking group is parked one screen width to the left, and ZoomToCooking later slides it
    // in by moving x to 0.
    if (prep3Cooking) prep3Cooking->transform().SetLocalPosition(Vec3(-ScreenWidth(), 0, 0));
    SetTrigger("SkipAppear");
    currentPrepLevel_ = PrepLevel::Prep3Cutting;
    if (knife) {
        auto& rect = static_cast<engine::RectTransform&>(knife->transform());
        // Changing the anchors can shift the knife, so its position is saved first and put back
        // afterwards.
        const Vec2 at = rect.position();
        rect.anchorMin = rect.anchorMax = {0.5F, 0.5F};
        rect.SetPosition(at);
        if (auto* blade = knife->Get<Knife>()) blade->SwitchToCutMode();
    }
    MoveKnifeToCuttingPosition();
    // With fewer than two types nothing is moved to the board, and the stage waits with the knife
    // in place.
    if (sliceItemsIngredientTypes_.size() < 2) return;
    const IngredientType first = sliceItemsIngredientTypes_.front();
    const auto found = sliceItems_.find(first);
    if (found == sliceItems_.end() || !found->second) {
        engine::log::Error("Failed: sliceItems.TryGetValue(type[" + NameOf(first) + "], out SceneNode item)");
        return;
    }
    MoveToCuttingBoard(*found->second);
}

void PreparationPhaseTwoController::MoveKnifeToCuttingPosition() {
    if (knife) Tween(*knife).MoveLocal(Vec2(560, -426)).Delay(0.3F).Over(1).With(Ease::InOutSine);
}

void PreparationPhaseTwoController::MoveToCuttingBoard(engine::Object& item) {
    Tween(item)
        .MoveLocal(Vec3(0, 0, 0))
        .Over(1)
        .With(Ease::InOutSine)
        .Then([this, moved = engine::Ref<engine::Object>(&item)] {
            if (moved) PrepareSliceItemToCut(*moved);
        });
}

void PreparationPhaseTwoController::PrepareSliceItemToCut(engine::Object& item) {
    // Only the image component is switched off. The object must stay active, since the pieces to
    // cut are its first child.
    if (auto* whole = item.Get<engine::ui::Image>()) whole->SetEnabled(false);
    if (auto* cuttable = item.Child(0)) cuttable->SetActive(true);
}

// Sends the cut item to the thumb of the same type and brings on the following type in
// sliceItemsIngredientTypes_. With Tomato, Onion, Garlic, Chili, finishing Onion gives index 1 and
// fetches Garlic, while finishing Chili gives index 3, finds nothing after it and goes on to the
// cooking.
void PreparationPhaseTwoController::FinishSlice(IngredientType type) {
    // Without a living thumb of this type, the item flies off to the left instead.
    Vec2 target{-1000, 0};
    if (const auto waiting = thumbs_.find(type); waiting != thumbs_.end() && waiting->second) {
        target = waiting->second->transform().position();
    }
    const auto found = sliceItems_.find(type);
    if (found == sliceItems_.end() || !found->second) return;
    engine::Object& finished = *found->second;

    engine::Ref<engine::Object> next;
    const auto at = std::find(sliceItemsIngredientTypes_.begin(), sliceItemsIngredientTypes_.end(), type);
    const int index =
        at == sliceItemsIngredientTypes_.end() ? -1 : static_cast<int>(at - sliceItemsIngredientTypes_.begin());
    if (index < 0) {
        engine::log::Error("typeIndex[" + std::to_string(index) + "]");
    } else if (index + 1 < static_cast<int>(sliceItemsIngredientTypes_.size())) {
        const IngredientType following = sliceItemsIngredientTypes_[static_cast<std::size_t>(index) + 1];
        if (const auto candidate = sliceItems_.find(following); candidate != sliceItems_.end() && candidate->second) {
            next = candidate->second;
        } else {
            // A missing item leaves next empty, so the stage moves on to the cooking rather than
            // waiting for something to cut.
            engine::log::Error("Failed: sliceItems.TryGetValue(nextType[" + NameOf(following) +
                               "], out nextSliceItem)");
        }
    }

    auto flight = Tween(finished).Move(target).Delay(0.8F).Over(0.5F).With(Ease::InBack);
    if (next) {
        // The knife's 0.3 s delay and 1 s move end together with the item's 0.8 s delay and 0.5 s
        // flight, at 1.3 s. The next item sets off only then, when the board is free.
        MoveKnifeToCuttingPosition();
        flight.Then([this, next, done = engine::Ref<engine::Object>(&finished)] {
            if (next) MoveToCuttingBoard(*next);
            if (done) engine::Destroy(*done);
        });
    } else {
        // The button goes before the last flight starts, so a tap can't call SkipCutting and enter
        // ZoomToCooking a second time.
        SetTrigger("Disappear");
        flight.Then([this, done = engine::Ref<engine::Object>(&finished)] {
            ZoomToCooking();
            if (done) engine::Destroy(*done);
        });
    }
    sound::PlayDelayed("ItemDraggedOutofScreen", 0.5F);
}

void PreparationPhaseTwoController::SkipCutting() {
    SetTrigger("Disappear");
    for (auto& [type, item] : sliceItems_) {
        if (item) engine::Destroy(*item);
    }
    // With the map empty, a late FinishSlice returns at its lookup and doesn't reach ZoomToCooking
    // again.
    sliceItems_.clear();
    ZoomToCooking();
}

void PreparationPhaseTwoController::ZoomToCooking() {
    // The level changes about two seconds before the pot arrives. Both ways in here have hidden
    // the button by then, and StartCooking brings it back.
    currentPrepLevel_ = PrepLevel::Prep3Cooking;
    if (knife) {
        if (auto* blade = knife->Get<Knife>()) blade->isEnabled = false;
    }
    for (engine::Object* leaving : {cuttingBoard.Get(), knife.Get()}) {
        if (leaving) SendAway(*leaving, {0, -2000}, 1.5F);
    }
    sound::PlayDelayed("ItemDraggedOutofScreen", 0.5F);
    // SendAway destroys the board and knife at 1.5 s, so the cooking group comes in just after
    // they are gone.
    ZeluCore::Utils::SetTimer(*this, 1.51F, [this] {
        if (!prep3Cooking) return;
        prep3Cooking->SetActive(true);
        Tween(*prep3Cooking).MoveLocalX(0).Over(0.5F).Then([this] { StartCooking(); });
    });
}

}  // namespace kitchen
