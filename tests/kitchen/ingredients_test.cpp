/*
 * Drags one flour bag towards its outline with hand-made pointer events and checks what a hit and
 * a miss leave behind. The handlers are called directly on the ingredient, while the world is
 * stepped in between so that colliders and animations can follow. The scale of the drop zones and
 * the running animation flag are static members of Ingredient and so shared by all ingredients,
 * which is why the fixture starts a new game before each test.
 */
#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register.h"
#include "kitchen/ingredients/bowl_items.h"
#include "kitchen/ingredients/register.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using engine::Object;
using engine::RectTransform;
using engine::Vec2;
using engine::physics::BoxCollider2D;
using engine::ui::PointerEvent;
using kitchen::Ingredient;

// A flour bag at (200, 200) of 100x100 and its outline at (800, 300) with a 40x40 drop zone, on an overlay
// canvas whose units are screen pixels.
class Ingredients : public WorldTest {
protected:
    Ingredients() {
        engine::ui::RegisterTypes();
        engine::physics::RegisterTypes();
        kitchen::RegisterIngredients();
        Object& canvas = Object::CreateRect("Canvas");
        canvas.Add<engine::ui::Canvas>();
        world().Step();

        outline = &Place("Outline", {800, 300}, canvas);
        outline->SetTag("Flour");
        outline->Add<BoxCollider2D>().SetSize({40, 40});
        outline->SetActive(false);
        inside = &Place("FlourInBowl", {800, 300}, canvas);
        // The picture in the bowl starts fully transparent and inactive, so that a hit can be seen
        // to both switch it on and bring its alpha to 1.
        inside->Add<engine::ui::Image>().color = engine::kWhite.WithAlpha(0);
        inside->SetActive(false);

        bag = &Place("Flour", {200, 200}, canvas);
        bag->Add<engine::ui::Image>();
        auto& zone = bag->Add<BoxCollider2D>();
        zone.isTrigger = true;
        zone.SetSize({100, 100});
        flour = &bag->Add<kitchen::Flour>();
        flour->Init(outline, inside);
        // The event is static and outlives the fixture. A listener left by an earlier test would
        // hold a dangling this, so the list is emptied before the new one is added.
        Ingredient::OnAddIngredient.Clear();
        Ingredient::OnAddIngredient.Add([this] { ++added; });
        Ingredient::StartGamePlay();
        world().Step();
    }

    Object& Place(const std::string& name, Vec2 at, Object& parent) {
        Object& made = Object::CreateRect(name, &parent);
        auto& rect = static_cast<RectTransform&>(made.transform());
        rect.sizeDelta = {100, 100};
        rect.SetPosition(at);
        return made;
    }

    // A touch that grabs the bag at `grab`, drags it through `path` and lets go.
    void Drag(Vec2 grab, std::initializer_list<Vec2> path) {
        PointerEvent event;
        event.position = grab;
        flour->OnPointerDown(event);
        flour->OnBeginDrag(event);
        for (Vec2 at : path) {
            event.position = at;
            flour->OnDrag(event);
            // The frames let the physics see the bag at each point of the path. Without them a
            // drag across the outline would go unnoticed.
            Run(0.05F);
        }
        flour->OnPointerUp(event);
        // After a hit the bag destroys itself, and flour is a plain pointer into it, so the end of
        // the drag is sent only while the reference still holds.
        if (bag) flour->OnEndDrag(event);
    }

    // The cast drops the fraction, so one frame is added to cover at least the time asked for: one
    // second gives 61 frames.
    void Run(float seconds) { world().Run(static_cast<int>(seconds * 60) + 1); }
    Vec2 ZoneSize() const { return outline->Get<BoxCollider2D>()->size(); }

    Object* outline = nullptr;
    Object* inside = nullptr;
    // Turns false once the object is destroyed, which the tests use to see that the bag is gone.
    // The plain pointers beside it give no such sign.
    engine::Ref<Object> bag;
    kitchen::Flour* flour = nullptr;
    int added = 0;
};

TEST_F(Ingredients, AMissReturnsThePictureToItsStartAndWidensEveryDropZone) {
    Drag({230, 180}, {{500, 500}, {520, 520}});
    EXPECT_EQ(Ingredient::coliderScaleByWrongAnswers, 2);
    EXPECT_FALSE(outline->activeSelf());
    Run(0.4F);
    // Grabbed off-centre, the picture itself lands back where it stood.
    const auto& rect = static_cast<RectTransform&>(bag->transform());
    EXPECT_NEAR(rect.WorldRect().Center().x, 200, 0.01);
    EXPECT_NEAR(rect.WorldRect().Center().y, 200, 0.01);

    // With the first drag these make three misses. The scale is then 8, and the zone of 40 grows
    // to 40 * 8 = 320 on each side. The press that follows comes before the size is read.
    Drag({200, 200}, {{500, 500}});
    Drag({200, 200}, {{500, 500}});
    PointerEvent press;
    flour->OnPointerDown(press);
    EXPECT_EQ(ZoneSize(), Vec2(320, 320));
    EXPECT_EQ(added, 0);
}

TEST_F(Ingredients, AHitSnapsAddsOnceAndHoldsOtherIngredientsMeanwhile) {
    // Starting from a high scale makes the easing after a hit visible: it drops from 8 to 2.
    Ingredient::coliderScaleByWrongAnswers = 8;
    PointerEvent event;
    event.position = {200, 200};
    flour->OnPointerDown(event);
    flour->OnBeginDrag(event);
    event.position = {800, 300};
    flour->OnDrag(event);
    Run(0.05F);
    EXPECT_TRUE(Ingredient::isDoingAnimation);
    EXPECT_EQ(Ingredient::coliderScaleByWrongAnswers, 2);

    // The finger goes on, but the bag no longer follows it and the release counts for nothing.
    event.position = {100, 100};
    flour->OnDrag(event);
    // A release away from the outline would normally count as a miss and widen the zones. During
    // the animation it must not, so the scale stays at 2.
    flour->OnPointerUp(event);
    flour->OnEndDrag(event);
    EXPECT_EQ(Ingredient::coliderScaleByWrongAnswers, 2);

    Run(1);
    EXPECT_TRUE(inside->activeSelf());
    EXPECT_FLOAT_EQ(inside->Get<engine::ui::Image>()->alpha(), 1);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(bag);
    EXPECT_FALSE(Ingredient::isDoingAnimation);
}

TEST_F(Ingredients, AHitAtTheSmallestZoneKeepsItAndAnotherKindsOutlineIsIgnored) {
    // The collider is the same but the tag is another ingredient's, so dragging across it starts
    // no animation and the release counts as a miss, taking the scale from 1 to 2.
    outline->SetTag("Milk");
    Drag({200, 200}, {{800, 300}, {810, 300}});
    EXPECT_FALSE(Ingredient::isDoingAnimation);
    EXPECT_EQ(Ingredient::coliderScaleByWrongAnswers, 2);

    outline->SetTag("Flour");
    // A scale of 1 is the floor: a hit eases the zones no further than their own size.
    Ingredient::coliderScaleByWrongAnswers = 1;
    Drag({200, 200}, {{800, 300}});
    EXPECT_EQ(Ingredient::coliderScaleByWrongAnswers, 1);
    Run(1);
    EXPECT_EQ(added, 1);
}

}  // namespace
}  // namespace test
