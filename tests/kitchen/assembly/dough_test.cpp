/*
 * Drives a pizza dough through rolling, sauce and cheese in a small world built by the fixture.
 * The fixture writes the pictures and the cheese template first, then builds the screen, pin and
 * dough, and last hooks counters to the dough's three static finish events. The tests roll by
 * sending pointer events to the pin, and pour or add cheese by calling the dough directly. They
 * run frames in between, since stretching and the cheese finish come with time, and compare stage,
 * size and counters.
 */
#include <gmock/gmock.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register.h"
#include "kitchen/assembly/register.h"
#include "kitchen/game/game_data.h"
#include "kitchen/utensils/dough.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using engine::Object;
using engine::RectTransform;
using engine::Vec2;
using kitchen::Dough;

std::string Picture() {
    const auto bytes = engine::render::EncodePng(engine::render::Image(4, 4, engine::kWhite));
    return {bytes.begin(), bytes.end()};
}

// A round dough of Regular's on a 2048 x 1536 screen panel, stretched in two stages to 900 wide and then 1000
// high, with the rolling pin resting on it.
class DoughTest : public WorldTest {
protected:
    DoughTest() {
        engine::ui::RegisterTypes();
        engine::physics::RegisterTypes();
        kitchen::RegisterAssembly();
        kitchen::GameData::SetCharacterIndex(1);
        kitchen::GameData::CurrentShapeType = kitchen::ShapeType::Circle;
        for (const char* name : {"stage-0", "stage-1", "stage-2"})
            Write(std::string("Dough/") + name + ".png", Picture());
        for (int part = 1; part <= 4; ++part) {
            Write("Themes/1/Prep 04/Sauce_Circle/dough-suace-0" + std::to_string(part) + ".png", Picture());
        }
        std::string steps, layers;
        // Ten names, L0 to L9, go into steps as a quoted list and into layers as child objects, so
        // that an entry in _steps has a child of the same name. The comma comes before an item
        // from the second on.
        for (int i = 0; i < 10; ++i) {
            steps += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
            layers += std::string(i ? ", " : "") + R"({"name": "L)" + std::to_string(i) +
                      R"(", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]})";
        }
        Write("Themes/1/CheeseBuildups/CheeseBuildup_Circle.template",
              R"({"name": "Cheese", "components": [{"type": "RectTransform"}, {"type": "CheeseBuildup", "_steps": [)" +
                  steps + R"(]}], "children": [)" + layers + "]}");

        Object& canvas = Object::CreateRect("Canvas");
        canvas.Add<engine::ui::Canvas>();
        world().Step();
        Object& screen = Object::CreateRect("Screen", &canvas);
        auto& panel = static_cast<RectTransform&>(screen.transform());
        panel.sizeDelta = {2048, 1536};
        // (1024, 768) is half of 2048 by 1536, and Roll starts its pointer at the same point.
        panel.SetPosition(Vec2(1024, 768));

        Object& pin = Object::CreateRect("Pin", &screen);
        pin.SetTag("Roller");
        auto& pin_zone = pin.Add<engine::physics::BoxCollider2D>();
        pin_zone.isTrigger = true;
        pin_zone.SetSize({1000, 100});
        roller = &pin.Add<kitchen::Roller>();
        roller->screen = engine::Ref<RectTransform>(&panel);

        Object& made = Object::CreateRect("Dough", &screen);
        made.Add<engine::ui::Image>();
        made.Add<engine::physics::CapsuleCollider2D>().SetSize({800, 800});
        Object& sauce = Object::CreateRect("Sauce", &made);
        sauce.Add<engine::ui::Image>();
        // Starts hidden; the pour test expects the first pour to switch it on.
        sauce.SetActive(false);
        dough = &made.Add<Dough>();
        dough->suace = engine::Ref<engine::ui::Image>(sauce.Get<engine::ui::Image>());
        dough->doughStages = {{"Dough/stage-0", {}, {800, 800}, kitchen::ChangingDirection::Both, 900},
                              {"Dough/stage-1", {}, {900, 900}, kitchen::ChangingDirection::Vertical, 1000},
                              {"Dough/stage-2", {}, {900, 1000}, kitchen::ChangingDirection::Both, 1000}};
        // The width of 830 differs from the 800 in the first stage, and the downward test checks
        // for exactly this size.
        static_cast<RectTransform&>(made.transform()).SetSize({830, 800});

        // These events are static and outlive a fixture, while the listeners capture this. Without
        // the clearing, listeners left by an earlier test would write to a fixture that is already
        // destroyed.
        Dough::OnFinishDough.Clear();
        Dough::OnFinishSouce.Clear();
        Dough::OnFinishCheese.Clear();
        Dough::OnFinishDough.Add([this] { ++finished_dough; });
        Dough::OnFinishSouce.Add([this] { ++finished_sauce; });
        Dough::OnFinishCheese.Add([this] { ++finished_cheese; });
        world().Step();
    }

    // Holds the pin and moves it by `step` screen pixels a frame for `frames` frames.
    void Roll(float step, int frames) {
        engine::ui::PointerEvent event;
        event.position = {1024, 768};
        roller->OnPointerDown(event);
        for (int i = 0; i < frames; ++i) {
            event.position.y += step;
            // Turns the pin back near the ends of its travel. With a step of 10 the pointer climbs
            // from 768 to 908, turns, goes down to 498 and turns again, so a long roll contains
            // many upward strokes.
            if (event.position.y > 900 || event.position.y < 500) step = -step;
            roller->OnDrag(event);
            world().Step();
        }
        roller->OnPointerUp(event);
    }

    // The product is cut to whole frames at sixty a second and one is added, so 0.2 seconds runs
    // 13 frames and a wait does not end a frame short.
    void Run(float seconds) { world().Run(static_cast<int>(seconds * 60) + 1); }

    kitchen::Roller* roller = nullptr;
    Dough* dough = nullptr;
    int finished_dough = 0, finished_sauce = 0, finished_cheese = 0;
};

TEST_F(DoughTest, OnlyAPinRollingUpStretchesItThroughItsStagesToTheEnd) {
    engine::ui::PointerEvent event;
    event.position = {1024, 768};
    roller->OnPointerDown(event);
    for (int i = 0; i < 30; ++i) {
        // Thirty moves of 10 take the pointer from 768 down to 468 with no upward move.
        event.position.y -= 10;
        roller->OnDrag(event);
        world().Step();
    }
    roller->OnPointerUp(event);
    EXPECT_EQ(dough->currentStage(), 0);
    EXPECT_EQ(static_cast<RectTransform&>(dough->transform()).size(), Vec2(830, 800));

    Roll(10, 600);
    EXPECT_TRUE(dough->isLastStage());
    EXPECT_EQ(finished_dough, 1);
    const Vec2 rolled = static_cast<RectTransform&>(dough->transform()).size();
    // The dough is on its last stage here, so further strokes must neither resize it nor raise the
    // finish event again.
    Roll(10, 60);
    EXPECT_EQ(static_cast<RectTransform&>(dough->transform()).size(), rolled);
    EXPECT_EQ(finished_dough, 1);
}

TEST_F(DoughTest, TheSkipFinishesTheDoughOnceAndRollingThenDoesNothing) {
    dough->SetLastDoughStage();
    dough->SetLastDoughStage();
    EXPECT_EQ(finished_dough, 1);
    EXPECT_EQ(dough->currentStage(), 2);
    Roll(10, 60);
    EXPECT_EQ(finished_dough, 1);
}

TEST_F(DoughTest, ThreePoursFinishTheSauceAndAFourthIsIgnored) {
    dough->AnimateNextPart();
    Run(0.2F);
    // The part number reads 2 after one pour and 4 after three, which is the number of the last
    // sauce picture; the fourth pour leaves it there.
    EXPECT_EQ(dough->currentSoucePart(), 2);
    EXPECT_TRUE(dough->suace->object().activeSelf());
    dough->AnimateNextPart();
    Run(0.2F);
    dough->AnimateNextPart();
    Run(0.2F);
    EXPECT_EQ(finished_sauce, 1);
    dough->AnimateNextPart();
    Run(0.2F);
    EXPECT_EQ(dough->currentSoucePart(), 4);
    EXPECT_EQ(finished_sauce, 1);
}

TEST_F(DoughTest, TheTenthCheeseLayerFinishesOnceAndTheSkipAfterItChangesNothing) {
    // Two calls more than there are layers: the frame count stops at 10, and the finish event
    // waits for later frames rather than firing inside the call.
    for (int i = 0; i < 12; ++i) dough->AddCheese();
    EXPECT_EQ(dough->currentCheeseFrame(), 10);
    EXPECT_EQ(finished_cheese, 0);
    Run(0.35F);
    EXPECT_EQ(finished_cheese, 1);
    dough->AddAllSuaceAndCheese();
    Run(0.35F);
    EXPECT_EQ(finished_cheese, 1);
    EXPECT_EQ(dough->currentSoucePart(), 4);
    // The skip moves the sauce to its last part without raising the sauce event.
    EXPECT_EQ(finished_sauce, 0);
}

TEST_F(DoughTest, TheSkipShowsNineLayersAtOnceAndFadesTheTenthIn) {
    dough->AnimateNextPart();
    dough->AddAllSuaceAndCheese();
    auto* layers = dough->object().GetInChildren<kitchen::CheeseBuildup>(true);
    ASSERT_NE(layers, nullptr);
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(layers->_steps[static_cast<std::size_t>(i)]->alpha, 1);
    EXPECT_LT(layers->_steps[9]->alpha, 1);
    Run(0.6F);
    EXPECT_FLOAT_EQ(layers->_steps[9]->alpha, 1);
    EXPECT_EQ(finished_cheese, 1);
}

}  // namespace
}  // namespace test
