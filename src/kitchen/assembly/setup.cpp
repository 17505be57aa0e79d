// Set-up of the assembly scene for the chosen chef and dough shape: the dough, the chef's ingredients on the
// shelf with their silhouettes and their pictures in the pot, and the chef's slice items on the board.

#include "engine/scene/scene.h"
#include "kitchen/assembly/phase_two_info.h"
#include "kitchen/assembly/preparation_phase_two_controller.h"
#include "kitchen/game/game_data.h"
#include "kitchen/game/game_utils.h"
#include "kitchen/ingredients/ingredient.h"
#include "kitchen/utensils/dough.h"
#include "kitchen/utensils/grater.h"
#include "kitchen/utensils/knife.h"
#include "kitchen/utensils/ladle.h"
#include "kitchen/utensils/scene_chef.h"

namespace kitchen {

// Needs CurrentShapeType to be set already, since both the random chef and the dough depend on it.
// The chef is drawn before any picture or ingredient is loaded, so that the set-up works with one
// choice.
void PreparationPhaseTwoController::InitWithChosenShape() {
    PanelIndex = 0;
    if (GameData::Character() == CharacterKind::Random) {
        GameData::PhaseTwoRandomChefIndex =
            Game::Utils::GetRandomCharacterIndex(GameData::CurrentShapeType != ShapeType::Circle);
    }
    mixes_.clear();
    // Frames are numbered from 1 and the list from 0: mixes_[0] holds mix01 and mixes_[6] holds
    // mix07.
    for (int frame = 1; frame <= kMixtureFrames; ++frame) {
        mixes_.push_back(LoadSprite(ThemePath("Prep 03/mix" + TwoDigits(frame))));
    }
    InstantiateDough();
    InstantiateCharacterBlueprints();
    // Objects made above may have been added beside the knife, so it is moved to the last place
    // among its siblings after they exist.
    if (knife && knife->parent()) knife->SetSiblingIndex(knife->parent()->children().size() - 1);
}

// Creates the dough for the chosen shape under prep2 and connects it to the utensils: the dough is
// given the roller, and the grater is given the dough. If the resource can't be made, dough_ stays
// empty and the other stages test for that.
void PreparationPhaseTwoController::InstantiateDough() {
    engine::Object* made = Game::Utils::TryInstantiateFromResources(
        "DoughShapes/Dough_" + NameOf(GameData::CurrentShapeType), prep2.Get());
    dough_ = engine::Ref<engine::Object>(made);
    if (!made) return;
    auto* rolled = made->Get<Dough>();
    if (!rolled) return;
    if (roller) rolled->SetRoller(roller->GetInChildren<Roller>(true));
    if (grater) {
        if (auto* rubbing = grater->Get<Grater>()) rubbing->SetDough(rolled);
    }
}

// Works in two passes: first the shelf ingredients, each with a silhouette and perhaps a picture
// in the pot, then the slice items for the cutting board.
void PreparationPhaseTwoController::InstantiateCharacterBlueprints() {
    const auto chef = static_cast<CharacterKind>(SceneChef());
    const auto positions = PhaseTwoInfo::GetThumbsPositions(chef);
    for (IngredientType type : PhaseTwoInfo::GetIngredients(chef)) {
        const std::string name = LowerName(type);
        // Stays null for ingredients without a pot blueprint, and Init is then given null for it.
        engine::Object* inside = nullptr;
        if (PotIngredientTypeExtensions::HasInPotBlueprint(type)) {
            inside = Game::Utils::TryInstantiateFromResources(
                "PhaseTwo/IngredientsInPot/" + name + "-inPot" +
                    PotIngredientTypeExtensions::GetBlueprintNameAddition(type, chef),
                pot_ingredients.Get());
            if (inside) potIngredients_.emplace_back(inside);
        }
        // The silhouette is made before the thumbnail because Init needs both it and the pot
        // picture.
        engine::Object* outline = Game::Utils::TryInstantiateFromResources(
            "PhaseTwo/IngredientsSilhouettes/" + name + "-silhouette", prep3Cooking.Get());
        engine::Object* item = Game::Utils::TryInstantiateFromResources("PhaseTwo/IngredientsThumbs/" + name + "-thumb",
                                                                        prep3Cooking.Get());
        if (!item) continue;
        if (auto* ingredient = item->Get<Ingredient>()) ingredient->Init(outline, inside);
        thumbs_[type] = engine::Ref<engine::Object>(item);
        // An ingredient without an entry in the position table keeps the place its resource gives
        // it.
        if (const auto at = positions.find(type); at != positions.end()) {
            item->transform().SetLocalPosition(engine::Vec3(at->second, 0));
        }
    }

    sliceItemsIngredientTypes_ = PhaseTwoInfo::GetSliceItemIngredientTypes(chef);
    const auto places = PhaseTwoInfo::GetSliceItemPositions(chef);
    for (IngredientType type : sliceItemsIngredientTypes_) {
        engine::Object* item = Game::Utils::TryInstantiateFromResources(
            "PhaseTwo/Cutting/" + LowerName(type) + "-sliced", prep3Cutting.Get());
        if (!item) continue;
        // The slice item is given this controller and the one stain image, which all the slice
        // items share.
        if (auto* cuttable = item->GetInChildren<SliceItem>(true)) cuttable->Init(this, stain.Get());
        // An item whose resource couldn't be made has no entry here, though its type is still in
        // sliceItemsIngredientTypes_. Code that walks the list must allow for a missing object.
        sliceItems_[type] = engine::Ref<engine::Object>(item);
        if (const auto at = places.find(type); at != places.end()) {
            item->transform().SetLocalPosition(engine::Vec3(at->second, 0));
        }
    }
}

}  // namespace kitchen
