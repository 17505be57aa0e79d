/*
 * Plays the eating scene with small generated pictures: a tray is handed over, the pizza is
 * bitten, and the set moves on to the snapshot scene. The fixture writes the files and resets the
 * static game data before loading, then runs a frame. One test follows the tray through the
 * controller to GameData, which keeps the set across the scene change. The other pushes pointer
 * input and reads the brush index, crumb bursts and phone vibrations.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "kitchen/eating/crumbs_burst.h"
#include "kitchen/eating/paintable_texture.h"
#include "kitchen/eating/pre_snapshot_controller.h"
#include "kitchen/game/game_data.h"
#include "kitchen_fixture.h"
#include "phone/desktop/desktop_phone.h"
#include "phone/phone.h"

namespace test {
namespace {

using kitchen::GameData;
using kitchen::PreSnapshotController;

// The three brush entries name the same picture, so a bite's result does not depend on which brush
// is next.
constexpr const char* kEating = R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"},
    {"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
  {"name": "PadParent", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}], "children": [
    {"name": "Bites", "components": [{"type": "RectTransform"}, {"type": "RawImage"}, {"type": "PaintableTexture"}]}]},
  {"name": "Controller", "components": [{"type": "RectTransform"}, {"type": "PreSnapshotController",
    "padParent": "Canvas/PadParent", "bitesPaintableTexture": "Canvas/PadParent/Bites", "paintPad": "Eating/pad",
    "crumbsParticles": "Eating/Crumbs", "pizzaMask": "Eating/Mask",
    "biteBrashs": ["Eating/bite", "Eating/bite", "Eating/bite"]}]}]}]})";

std::string Png(int width, int height, engine::Color color) {
    const auto bytes = engine::render::EncodePng(engine::render::Image(width, height, color));
    return {bytes.begin(), bytes.end()};
}

class Eating : public KitchenTest {
protected:
    Eating() {
        GameData::CurrentShapeType = kitchen::ShapeType::Circle;
        // A set left by an earlier test could otherwise satisfy the null check after the scene
        // change.
        GameData::PizzaPad = nullptr;
        Write("Themes/Baked/Circle/dough_B.png", Png(100, 100, engine::kWhite));
        Write("Eating/pad.png", Png(160, 160, engine::Color{0.6F, 0.6F, 0.6F, 1}));
        Write("Eating/bite.png", Png(20, 20, engine::kWhite));
        Write("Eating/Crumbs.template", R"({"name": "Crumbs", "components": [{"type": "RectTransform"},
            {"type": "CrumbsBurst"}], "children": [{"name": "Crumb", "components": [{"type": "RectTransform"},
            {"type": "Image"}]}]})");
        Write("Eating/Mask.template", R"({"name": "Mask", "components": [{"type": "RectTransform"},
            {"type": "Image"}, {"type": "SoftMask"}]})");
        SetScenes({{"EatingPizza", kEating}, {"NewSnapshot", R"({"objects": []})"}});
        scenes().Load("EatingPizza");
        world().Step();
    }
    PreSnapshotController& Controller() { return *Find("Canvas/Controller").Get<PreSnapshotController>(); }
    void Press(engine::Vec2 screen) {
        const float height = world().screenSize().y;
        // Callers give y from the bottom and the event takes it from the top: on a screen 720
        // high, 430 is sent as 290.
        world().input().Push({engine::platform::EventKind::PointerDown, 0, {screen.x, height - screen.y}});
        world().Run(2);  // the bite is looked at in the next frame, while the finger is still down
        world().input().Push({engine::platform::EventKind::PointerUp, 0, {screen.x, height - screen.y}});
        world().Step();
    }
};

TEST_F(Eating, TheCarriedTrayIsPlacedAndAfterFiveSecondsTheWholeSetMovesToTheSnapshot) {
    Controller().OnEndLoadingScreen(nullptr);  // a later transition may hand nothing over
    engine::Object& tray = engine::Object::CreateRect("Tray");
    engine::Object::CreateRect("Rim", &tray);
    engine::Object& pizza = engine::Object::CreateRect("Pizza", &tray);
    Controller().OnEndLoadingScreen(&tray);
    EXPECT_EQ(Find("Canvas/PadParent").Child(0), &tray);
    EXPECT_FLOAT_EQ(tray.transform().localScale().x, 1.15F);
    // The mask becomes the pizza's parent, so code that walks the tray's direct children no longer
    // meets the pizza there.
    EXPECT_EQ(pizza.parent()->name(), "Mask") << "the pizza is wiped in under its mask";
    Wait(5.1F);
    // The set is the old scene's whole canvas. It outlives that scene, loses its Canvas component
    // and is left inactive, with the tray still under PadParent.
    engine::Object* set = GameData::PizzaPad.Get();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->name(), "Canvas");
    EXPECT_EQ(scenes().active().name(), "NewSnapshot");
    EXPECT_EQ(set->Get<engine::ui::Canvas>(), nullptr) << "a plain part of an interface now";
    EXPECT_FALSE(set->activeSelf());
    EXPECT_EQ(set->Find("PadParent/Tray"), &tray);
}

TEST_F(Eating, EachPressTakesTheNextBrushAndABiteIntoPizzaScattersCrumbs) {
    const auto& phone = static_cast<const phone::desktop::DesktopPhone&>(phone::Current());
    // Read rather than assumed, so the test does not rely on which brush comes first; the modulo
    // matches the scene's three brushes.
    const int first = Controller().textureBiteIndex();
    Press({640, 360});
    EXPECT_EQ(Controller().textureBiteIndex(), (first + 1) % 3);
    EXPECT_EQ(Find("Canvas").GetAllInChildren<kitchen::CrumbsBurst>().size(), 1U);
    // Compared with a plain 1, so nothing before this press may have vibrated.
    EXPECT_EQ(phone.vibrations(), 1) << "a bite shakes the phone";
    Press({640 + 70, 360 + 70});
    EXPECT_EQ(Controller().textureBiteIndex(), (first + 2) % 3) << "a miss moves the brush on too";
    // The one burst is still the first press's, so the second press must follow within its 0.6
    // seconds.
    EXPECT_EQ(Find("Canvas").GetAllInChildren<kitchen::CrumbsBurst>().size(), 1U) << "but scatters nothing";
    EXPECT_EQ(phone.vibrations(), 1) << "and does not vibrate";
    Wait(1);
    EXPECT_TRUE(Find("Canvas").GetAllInChildren<kitchen::CrumbsBurst>().empty()) << "crumbs go after 0.6 s";
}

}  // namespace
}  // namespace test
