/*
 * Plays the bowl scene from JSON text, from adding ingredients to whisking and the move to the
 * next scene. The fourth added ingredient makes the whisk drop in, and its counted drags advance
 * the controller through three mixing pictures. The tests call the whisk's drag handler directly
 * and wait for what takes time, which is the landing and the final scene change.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "kitchen/bowl/preparation_phase_one_controller.h"
#include "kitchen/bowl/whisk.h"
#include "kitchen/ingredients/ingredient.h"
#include "kitchen_fixture.h"

namespace test {
namespace {

using kitchen::Ingredient;
using kitchen::PreparationPhaseOneController;
using kitchen::Whisk;

// The controller finds its parts by path, so renaming an object here means changing its path too.
// The whisk starts inactive, not interactable and 900 up, and the later two mixes start inactive
// with transparent pictures.
constexpr const char* kBowl = R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"},
    {"type": "Canvas"}], "children": [
  {"name": "Screen", "components": [{"type": "RectTransform"},
    {"type": "PreparationPhaseOneController", "screen": "Canvas/Screen", "ingredients": "Canvas/Screen/Ingredients",
     "item_whisk": "Canvas/Screen/Mix0/Whisk", "homeButton": "Canvas/Screen/Home", "playButton": "Canvas/Screen/Skip",
     "mixes": ["Canvas/Screen/Mix0", "Canvas/Screen/Mix1", "Canvas/Screen/Mix2"]}],
   "children": [
    {"name": "Ingredients", "components": [{"type": "RectTransform"}]},
    {"name": "Mix0", "components": [{"type": "RectTransform", "sizeDelta": [600, 600]}], "children": [
      {"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Whisk", "active": false, "components": [{"type": "RectTransform", "anchoredPosition": [0, 900]},
        {"type": "Image"}, {"type": "Whisk", "interactable": false}]}]},
    {"name": "Mix1", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [600, 600]}],
     "children": [{"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 0]}]}]},
    {"name": "Mix2", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [600, 600]}],
     "children": [{"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 0]}]}]},
    {"name": "Skip", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Home", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]}]})";

class Bowl : public KitchenTest {
protected:
    Bowl() {
        // The second scene is empty and exists as the target of the scene change.
        SetScenes({{"PreparationPhaseOne", kBowl}, {"PreparationPhaseTwo", R"({"objects": []})"}});
        scenes().Load("PreparationPhaseOne");
        world().Step();
    }
    // Searches under the canvas rather than by a fixed path, because the whisk moves from Mix0 to
    // a later mix.
    Whisk& TheWhisk() { return *Find("Canvas").GetInChildren<Whisk>(true); }
    PreparationPhaseOneController& Controller() { return *Find("Canvas/Screen").Get<PreparationPhaseOneController>(); }
    void Drag(int times) {
        for (int i = 0; i < times; ++i) {
            // Even calls go to x 240 and odd ones to x 1040, 400 to either side of 640, so a run
            // of drags swings left and right.
            auto event = PointerAt({640.0F + (i % 2 ? 400.0F : -400.0F), 360});
            TheWhisk().OnDrag(event);
        }
    }
};

TEST_F(Bowl, TheFourthIngredientBringsTheWhiskWhichTakesDragsOnlyOnceItHasLanded) {
    for (int i = 0; i < 3; ++i) Ingredient::OnAddIngredient();
    EXPECT_FALSE(Find("Canvas/Screen/Mix0/Whisk").activeSelf());
    Ingredient::OnAddIngredient();
    EXPECT_TRUE(Find("Canvas/Screen/Mix0/Whisk").activeSelf());
    Drag(10);
    EXPECT_EQ(TheWhisk().OnDragCallsCount, 0) << "still dropping in";
    Wait(1.1F);
    EXPECT_NEAR(TheWhisk().transform().localPosition().y, -85, 1e-3F);
    Drag(1);
    EXPECT_EQ(TheWhisk().OnDragCallsCount, 1);
    // The pointer is 400 from the middle but the whisk stops at 125, and its tilt there is 12.5
    // degrees. Absolute values leave the side open.
    EXPECT_NEAR(std::abs(TheWhisk().transform().localPosition().x), 125, 1e-3F) << "held within reach";
    EXPECT_NEAR(std::abs(TheWhisk().transform().localEulerAngles().z), 12.5F, 1e-3F);
}

TEST_F(Bowl, FiftyDragsAStageAndTheLastStageMovesOnToTheNextScene) {
    for (int i = 0; i < 4; ++i) Ingredient::OnAddIngredient();
    Wait(1.1F);
    Drag(49);
    EXPECT_EQ(Controller().currentMix, 0);
    Drag(1);
    EXPECT_EQ(Controller().currentMix, 1);
    EXPECT_TRUE(Find("Canvas/Screen/Mix1").activeSelf());
    EXPECT_EQ(TheWhisk().object().parent(), &Find("Canvas/Screen/Mix1")) << "the whisk stays in the new picture";
    Drag(50);
    EXPECT_EQ(Controller().currentMix, 2);
    EXPECT_FALSE(TheWhisk().mixSoundEnabled);
    Drag(50);
    EXPECT_EQ(Controller().currentMix, 2) << "stages past the last are ignored";
    // The last stage is followed by a pause: the old scene is still active after 2.5 seconds and
    // the next one is active by 3.
    Wait(2.5F);
    EXPECT_EQ(scenes().active().name(), "PreparationPhaseOne");
    Wait(0.5F);
    EXPECT_EQ(scenes().active().name(), "PreparationPhaseTwo");
}

TEST_F(Bowl, SkipMovesOnAtOnce) {
    Controller().OnTapSkip();
    world().Step();
    EXPECT_EQ(scenes().active().name(), "PreparationPhaseTwo");
}

}  // namespace
}  // namespace test
