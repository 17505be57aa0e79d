/*
 * Exercises trigger overlaps, point tests, rays and circle queries in a running world. Make places
 * an object with a collider and, unless told otherwise, an Ear; the listeners write what they hear
 * into one shared list, StepPhysics runs frames until the fixed clock moves, and Take empties the
 * list for comparison. A test sets its objects, steps and takes, and whatever is not taken turns
 * up in the next comparison. The positions rely on a plain box or circle reaching 0.5 from its
 * centre.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/physics/physics.h"
#include "engine/physics/simulation.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::physics::BoxCollider2D;
using engine::physics::CapsuleCollider2D;
using engine::physics::CircleCollider2D;
using engine::physics::Collider2D;
using engine::physics::PolygonCollider2D;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One list for all listeners, so that a comparison also checks the order of events between
// objects. Being static it outlives a single test, which is why the fixture clears it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Writes every overlap its object hears of as "listener begin|stay|end other".
class Ear : public engine::Extends<Ear, engine::Component>, public engine::physics::TriggerListener {
public:
    void OnOverlapBegin(Collider2D& other) override { Heard().push_back(name() + " begin " + other.name()); }
    void OnOverlapStay(Collider2D& other) override { Heard().push_back(name() + " stay " + other.name()); }
    void OnOverlapEnd(Collider2D& other) override { Heard().push_back(name() + " end " + other.name()); }
};

// Hears the ends of overlaps and leaves stays as they are.
class HalfEar : public engine::Extends<HalfEar, engine::Component>, public engine::physics::TriggerListener {
public:
    void OnOverlapBegin(Collider2D& other) override { Heard().push_back("half " + name() + " begin " + other.name()); }
    void OnOverlapEnd(Collider2D& other) override { Heard().push_back("half " + name() + " end " + other.name()); }
};

// Fixture shared by the tests below: it registers the types, starts with an empty record, and
// builds, steps and reads.
class Physics : public WorldTest {
protected:
    Physics() {
        engine::physics::RegisterTypes();
        // The name under which scene data asks for this component, as the Ladle in
        // ColliderFieldsReadFromSceneData does.
        engine::Registry::Add<Ear>("Ear");
        engine::Registry::Add<HalfEar>("HalfEar");
        Heard().clear();
    }

    // The object owns the collider, so the reference is good until that object is destroyed. The
    // Ear goes on before the collider and is thus in place when the collider arrives. The position
    // is local, which equals the world position until a test gives the object a parent.
    template <class C = BoxCollider2D>
    C& Make(const std::string& name, Vec2 at, bool trigger = false, bool listening = true) {
        Object& object = Object::Create(name);
        object.transform().SetLocalPosition(at);
        if (listening) object.Add<Ear>();
        auto& collider = object.Add<C>();
        collider.isTrigger = trigger;
        return collider;
    }

    // Runs frames until one fixed step has passed.
    void StepPhysics() {
        // A frame need not contain a fixed step, so the loop watches the fixed clock itself.
        // Comparing doubles exactly is right here, as the value is merely read twice and not
        // recomputed.
        const double before = world().FixedTime();
        while (world().FixedTime() == before) world().Step();
    }

    // Leaves an empty list behind, so each comparison covers just what was heard since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(Heard(), {}); }
};

TEST_F(Physics, BeginThenStayEachStepThenEndToBothSides) {
    // Pin is the only trigger, and one trigger in a pair is enough for both sides to hear of it.
    // Pin and Dough are 0.8 apart and need less than 1 to overlap.
    auto& pin = Make("Pin", {0, 0}, true);
    Make("Dough", {0.8F, 0});
    Make("Far", {5, 0});
    StepPhysics();
    EXPECT_THAT(Take(), ElementsAre("Pin begin Dough", "Dough begin Pin"));
    StepPhysics();
    StepPhysics();
    EXPECT_THAT(Take(), ElementsAre("Pin stay Dough", "Dough stay Pin", "Pin stay Dough", "Dough stay Pin"));
    pin.transform().SetLocalPosition(Vec2(-3, 0));
    StepPhysics();
    EXPECT_THAT(Take(), ElementsAre("Pin end Dough", "Dough end Pin"));
    StepPhysics();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Physics, TwoSolidCollidersDoNotReport) {
    Make("A", {0, 0});
    // The boxes overlap by half their width, so the silence comes from neither being a trigger.
    Make("B", {0.5F, 0});
    StepPhysics();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Physics, LeavingByDisableDeactivateOrDestroyEndsAtOnce) {
    const std::vector<std::pair<std::string, std::function<void(Collider2D&)>>> ways = {
        {"disable", [](Collider2D& c) { c.SetEnabled(false); }},
        {"deactivate", [](Collider2D& c) { c.object().SetActive(false); }},
        {"destroy", [](Collider2D& c) { engine::Destroy(c.object()); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        auto& knife = Make("Knife-" + way, {0, 0}, true);
        auto& item = Make("Item-" + way, {0, 0.5F});
        StepPhysics();
        Take();
        // No step runs between leaving and the comparison below: the ends must come from the
        // leaving itself.
        leave(knife);
        // Destroy only marks the object; the end is heard once pending objects are really
        // destroyed.
        if (way == "destroy") world().DestroyPending();
        EXPECT_THAT(Take(), ElementsAre("Knife-" + way + " end Item-" + way, "Item-" + way + " end Knife-" + way));
        StepPhysics();
        EXPECT_THAT(Take(), IsEmpty());
        // Cleared away before the next round, whose knife stands at the same place and would
        // overlap this item too.
        engine::Destroy(item.object());
        world().Step();
    }
}

// A crowd taken away one by one within a frame, as when a dragged item sets the others aside: each leaver ends
// every overlap it still had, once, in the order the overlaps began, and ends none twice.
TEST_F(Physics, CollidersLeavingOneAfterAnotherEndEachOverlapOnce) {
    // A overlaps B and C, and C overlaps D at a distance of 0.7. B and C are exactly 1 apart, so
    // they merely meet at their edges, and the lists below count that as no overlap.
    auto& a = Make("A", {0, 0}, true);
    auto& b = Make("B", {0.5F, 0});
    auto& c = Make("C", {-0.5F, 0}, true);
    Make("D", {-1.2F, 0});
    StepPhysics();
    Take();
    a.SetEnabled(false);
    // The pair of A and B began before that of A and C, so it ends first.
    EXPECT_THAT(Take(), ElementsAre("A end B", "B end A", "A end C", "C end A"));
    c.SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("C end D", "D end C"));
    a.SetEnabled(true);
    b.object().SetActive(false);
    EXPECT_THAT(Take(), IsEmpty()) << "A came back after its end, and begins anew only in the step";
    StepPhysics();
    EXPECT_THAT(Take(), IsEmpty());
    // A is enabled again and C returns beside it, while B stays inactive: A with C and C with D
    // are the two pairs left to begin.
    c.SetEnabled(true);
    StepPhysics();
    EXPECT_THAT(Take(), ElementsAre("A begin C", "C begin A", "C begin D", "D begin C"));
}

TEST_F(Physics, EnablingAgainBeginsAgain) {
    auto& a = Make("A", {0, 0}, true);
    Make("B", {0, 0});
    StepPhysics();
    a.SetEnabled(false);
    // Off and on between two steps leaves A looking unchanged to the next step. The overlap has
    // ended all the same, so it must begin anew and not go on as a stay.
    a.SetEnabled(true);
    Take();
    StepPhysics();
    EXPECT_THAT(Take(), ElementsAre("A begin B", "B begin A"));
}

// A step only tests again the pairs with a side that changed; a change that moves no transform of the collider's
// own object is a change all the same.
TEST_F(Physics, ChangesBesidesTheColliderOwnTransformAreSeen) {
    // Each way must bring A, at 0, into overlap with B, at 1.8, whose left edge is at 1.3. A width
    // of 3 takes A's right edge to 1.5; a shift of 1.2 takes it to 1.7.
    const std::vector<std::pair<std::string, std::function<void(BoxCollider2D&)>>> ways = {
        {"size",
         [](BoxCollider2D& c) {
             c.SetSize({3, 1});
         }},
        {"offset",
         [](BoxCollider2D& c) {
             c.SetOffset({1.2F, 0});
         }},
        {"trigger mark", [](BoxCollider2D& c) { c.isTrigger = !c.isTrigger; }},
        {"parent moved", [](BoxCollider2D& c) { c.object().parent()->transform().SetLocalPosition(Vec2(1.2F, 0)); }},
        // To a parent that stood still all along.
        {"parent changed",
         [](BoxCollider2D& c) { c.object().SetParent(c.object().parent()->children().front().get()); }},
        // An interface rectangle's fields are set directly, with no word to anyone.
        {"interface rectangle's field",
         [](BoxCollider2D& c) {
             // A cast to a reference throws if the type is wrong, so this way depends on the
             // holder being made with CreateRect.
             auto& rect = dynamic_cast<engine::RectTransform&>(c.object().parent()->transform());
             rect.anchoredPosition = {1.2F, 0};
         }},
    };
    for (const auto& [way, change] : ways) {
        SCOPED_TRACE(way);
        Object& holder = way == "interface rectangle's field" ? Object::CreateRect("Holder") : Object::Create("Holder");
        if (way == "parent changed") Object::Create("Aside", &holder).transform().SetLocalPosition(Vec2(1.2F, 0));
        auto& a = Make("A", {0, 0}, way != "trigger mark");
        a.object().SetParent(&holder);
        auto& b = Make("B", {1.8F, 0});
        if (way == "trigger mark") a.transform().SetLocalPosition(Vec2(1, 0));
        StepPhysics();
        // By this second step nothing is new or changed any more, so a begin after the change can
        // only come from the change being noticed.
        StepPhysics();
        EXPECT_THAT(Take(), IsEmpty());
        change(a);
        StepPhysics();
        EXPECT_THAT(Take(), ElementsAre("A begin B", "B begin A"));
        StepPhysics();
        EXPECT_THAT(Take(), ElementsAre("A stay B", "B stay A"));
        // A second B left at the same place would add its own events to the next round; the Take
        // below drops the ends that clearing up may cause.
        engine::Destroy(holder);
        engine::Destroy(b.object());
        world().Step();
        Take();
    }
}

// A crowd of listeners that leave stays alone is not told of them, but a listener that comes later to the same
// object hears every stay from its first step on.
TEST_F(Physics, StaysReachTheListenersThatHearThem) {
    auto& a = Make("A", {0, 0}, true, false);
    // A has no Ear yet, and B has no listener at all, so the half ear is the only one to write.
    // Three steps give one begin and two stays that nobody records.
    a.object().Add<HalfEar>();
    Make("B", {0.5F, 0}, false, false);
    StepPhysics();
    StepPhysics();
    StepPhysics();
    EXPECT_THAT(Take(), ElementsAre("half A begin B"));
    // Joins while the overlap is already running: it gets no begin for it, but hears the stays of
    // both following steps and the end.
    a.object().Add<Ear>();
    StepPhysics();
    StepPhysics();
    EXPECT_THAT(Take(), ElementsAre("A stay B", "A stay B"));
    a.transform().SetLocalPosition(Vec2(5, 0));
    StepPhysics();
    EXPECT_THAT(Take(), ElementsAre("half A end B", "A end B"));
}

// Points in and out of shapes that are turned, stretched, concave or mirrored.
TEST_F(Physics, TurnedScaledConcaveAndMirroredShapesHoldTheRightPoints) {
    auto& turned = Make("Turned", {0, 0});
    // Turned by 45 degrees, the corners lie on the axes at 0.707, so 0.65 is inside. The point
    // (0.45, 0.45) is 0.636 from the centre, where the turned box now has a side at 0.5.
    turned.transform().SetLocalEulerAngles(Vec3(0, 0, 45));
    EXPECT_TRUE(turned.OverlapPoint({0.65F, 0})) << "a corner of the turned box";
    EXPECT_FALSE(turned.OverlapPoint({0.45F, 0.45F})) << "a corner of the upright box";

    auto& ell = Make<PolygonCollider2D>("Ell", {10, 0});
    // Relative to the object the points are (0.5, 1.5), in the upright arm, and (1.5, 1.5), in the
    // corner cut out of the L.
    ell.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(ell.OverlapPoint({10.5F, 1.5F}));
    EXPECT_FALSE(ell.OverlapPoint({11.5F, 1.5F})) << "the notch of a concave outline";

    auto& mirrored = Make<PolygonCollider2D>("Mirrored", {20, 0});
    mirrored.SetPoints({{0, 0}, {2, 0}, {1, 1}});
    // Half a turn about y negates x, so the triangle covers 18 to 20 instead of 20 to 22. The
    // order of its corners is reversed too, which must not turn inside into outside.
    mirrored.transform().SetLocalEulerAngles(Vec3(0, 180, 0));
    EXPECT_TRUE(mirrored.OverlapPoint({19, 0.3F}));
    EXPECT_FALSE(mirrored.OverlapPoint({21, 0.3F}));
    EXPECT_EQ(engine::physics::OverlapPoint({19, 0.3F}), &mirrored);

    auto& capsule = Make<CapsuleCollider2D>("Capsule", {30, 0});
    capsule.SetSize({1, 3});
    // Scaled to 2 by 3, the ends are half circles of radius 1 around y = 0.5 and y = -0.5. The
    // last point is 0.9 across and 0.95 up from the upper centre, about 1.31 away, and so outside.
    capsule.transform().SetLocalScale(Vec3(2, 1, 1));
    EXPECT_TRUE(capsule.OverlapPoint({30.9F, 0})) << "twice as wide";
    EXPECT_TRUE(capsule.OverlapPoint({30, 1.4F}));
    EXPECT_FALSE(capsule.OverlapPoint({30.9F, 1.45F})) << "outside the round end";

    auto& circle = Make<CircleCollider2D>("Circle", {40, 0});
    circle.SetOffset({1, 0});
    // The offset puts the centre at 41, and the larger scale makes the radius 1.5. The point at
    // 1.4 is inside; the one at 39.4 is 1.6 away.
    circle.transform().SetLocalScale(Vec3(1, 3, 1));
    EXPECT_TRUE(circle.OverlapPoint({41, 1.4F})) << "the radius follows the larger axis";
    EXPECT_FALSE(circle.OverlapPoint({39.4F, 0}));

    auto& flat = Make("Flat", {50, 0});
    flat.transform().SetLocalScale(Vec3(1, 1, 0));
    EXPECT_TRUE(flat.OverlapPoint({50.3F, 0.3F})) << "a z scale of 0 changes nothing flat";
    EXPECT_EQ(engine::physics::OverlapPoint({50.3F, 0.3F}), &flat);
}

TEST_F(Physics, TurnedBoxAndMirroredPolygonTrigger) {
    // Upright, these two would stay apart: only the turn brings the box's corner across.
    auto& box = Make("Box", {0, 0}, true);
    box.transform().SetLocalEulerAngles(Vec3(0, 0, 45));
    auto& wedge = Make<PolygonCollider2D>("Wedge", {1.3F, 0});
    // The wedge's point is at 1.3 - 0.65 = 0.65. An upright box ends at 0.5 and would miss it; the
    // turned corner reaches 0.707.
    wedge.SetPoints({{-0.65F, 0}, {1, -1}, {1, 1}});
    StepPhysics();
    EXPECT_THAT(Take(), ElementsAre("Box begin Wedge", "Wedge begin Box"));

    // Mirrored, the wedge's point faces the other way: away from the box, then onto it from the left.
    wedge.transform().SetLocalEulerAngles(Vec3(0, 180, 0));
    // Mirrored, the point is 0.65 to the right of the wedge's centre and the broad side 1 to the
    // left. At 3 the wedge starts at 2, clear of the box; at -1.3 its point is at -0.65, past the
    // box's left corner at -0.707.
    wedge.transform().SetLocalPosition(Vec2(3, 0));
    StepPhysics();
    EXPECT_THAT(Take(), ElementsAre("Box end Wedge", "Wedge end Box"));
    wedge.transform().SetLocalPosition(Vec2(-1.3F, 0));
    StepPhysics();
    EXPECT_THAT(Take(), ElementsAre("Box begin Wedge", "Wedge begin Box"));
}

TEST_F(Physics, RaysHitTheNearestWithinDistanceAndMask) {
    Make("Near", {2, 0});
    auto& middle = Make<CircleCollider2D>("Middle", {5, 0});
    Make("Far", {8, 0});
    Make("Above", {5, 3});
    middle.object().SetLayer(3);

    // The direction has length 10, yet the distance comes out in world units: 2 - 0.5 = 1.5 to the
    // near side of the box.
    const auto hit = engine::physics::Raycast({0, 0}, {10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "Near");
    EXPECT_FLOAT_EQ(hit.distance, 1.5F);
    EXPECT_FLOAT_EQ(hit.point.x, 1.5F);

    std::vector<std::string> order;
    // From 9 going left, the right-hand edges are met after 0.5, 3.5 and 6.5. Above starts at y =
    // 2.5, over the ray.
    for (const auto& each : engine::physics::RaycastAll({9, 0}, {-1, 0})) order.push_back(each.collider->name());
    EXPECT_THAT(order, ElementsAre("Far", "Middle", "Near")) << "nearest first, from the other side";

    // The mask has one bit per layer. Middle alone is on layer 3, so the ray passes through Near
    // and meets the circle at 5 - 0.5.
    const auto masked = engine::physics::Raycast({0, 0}, {1, 0}, engine::physics::kNoLimit, 1 << 3);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked.collider.Get(), &middle);
    EXPECT_FLOAT_EQ(masked.distance, 4.5F) << "meets the circle's edge";

    EXPECT_FALSE(engine::physics::Raycast({0, 0}, {1, 0}, 1.4F)) << "short of the first box";
    EXPECT_FALSE(engine::physics::Raycast({0, 0}, {0, 0})) << "no direction";
    // Starts in the middle of Far: a collider that holds the origin counts as hit, at distance 0.
    const auto inside = engine::physics::Raycast({8, 0}, {0, 1});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider->name(), "Far");
    EXPECT_FLOAT_EQ(inside.distance, 0);

    // The centre is 0.7 above Middle's edge and 1.3 below Above's. So 0.2 reaches nothing, 0.75
    // reaches Middle, and 1.4 reaches both.
    EXPECT_EQ(engine::physics::OverlapCircle({5, 1.2F}, 0.2F), nullptr);
    EXPECT_EQ(engine::physics::OverlapCircle({5, 1.2F}, 0.75F)->name(), "Middle");
    EXPECT_EQ(engine::physics::OverlapCircleAll({5, 1.2F}, 1.4F).size(), 2U);
}

TEST_F(Physics, ColliderFieldsReadFromSceneData) {
    SetScenes({{"Kitchen", R"({"objects": [
        {"name": "Pot", "tag": "Pot", "components": [{"type": "CapsuleCollider2D", "size": [2, 1],
            "direction": "Horizontal", "isTrigger": true}]},
        {"name": "Ladle", "components": [{"type": "Ear"}, {"type": "PolygonCollider2D",
            "points": [[0, 0], [1, 0], [0, 1]], "offset": [0.5, 0]}]}]})"}});
    scenes().Load("Kitchen");
    StepPhysics();
    // Ladle has the only Ear, so one side is recorded although Pot is the trigger. The offset puts
    // the triangle's corners at (0.5, 0), (1.5, 0) and (0.5, 1), across the capsule's right end at
    // 1.
    EXPECT_THAT(Take(), ElementsAre("Ladle begin Pot"));
    EXPECT_EQ(engine::physics::OverlapPoint({1.2F, 0.2F})->name(), "Ladle");
    // Lies in the round left end of a capsule 2 wide, so it fails if the size or the direction was
    // not read.
    EXPECT_EQ(engine::physics::OverlapPoint({-0.9F, 0.2F})->object().tag(), "Pot");
}

// Two hundred colliders in a tight crowd, each touching its neighbours, with a listener on every tenth: the
// step must stay well inside a frame.
TEST_F(Physics, StepOfTwoHundredCollidersIsQuick) {
    for (int i = 0; i < 200; ++i) {
        // Twenty columns and ten rows, 0.9 apart, so that shapes 1 wide overlap their neighbours.
        // Number 45 is in column 5 of row 2, at (4.5, 1.8); the row relies on integer division.
        const Vec2 at(static_cast<float>(i % 20) * 0.9F, static_cast<float>(i / 20) * 0.9F);
        const bool trigger = i % 3 == 0;
        const bool listening = i % 10 == 0;
        const auto name = std::to_string(i);
        if (i % 4 == 0) {
            Make<CircleCollider2D>(name, at, trigger, listening);
        } else if (i % 4 == 1) {
            // The fourth point dents the top edge, so the crowd has concave outlines too.
            Make<PolygonCollider2D>(name, at, trigger, listening)
                .SetPoints({{0, 0}, {1, 0}, {1, 1}, {0.5F, 0.4F}, {0, 1}});
        } else if (i % 4 == 2) {
            Make<CapsuleCollider2D>(name, at, trigger, listening);
        } else {
            Make(name, at, trigger, listening).transform().SetLocalEulerAngles(Vec3(0, 0, 30));
        }
    }
    // The first step, in which all overlaps begin, stays out of the measurement. Nothing moves
    // afterwards, so the timed steps show the cost of a crowd at rest with its stays.
    StepPhysics();
    Take();
    // Stepped directly, so that the rest of a frame is not measured with it.
    auto& simulation = world().Extension<engine::physics::Simulation>();
    // The quickest of several rounds: a round that another process or a sanitizer's bookkeeping interrupts says
    // nothing about the step itself, while a step that does too much work is slow in every round.
    constexpr int kRounds = 10;
    constexpr int kSteps = 10;
    double ms = std::numeric_limits<double>::infinity();
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) simulation.Step();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // The average over one round's ten steps: a round of 8 ms counts as 0.8. Starting from
        // infinity, the first round always replaces the initial value.
        ms = std::min(ms, std::chrono::duration<double, std::milli>(elapsed).count() / kSteps);
    }
    // The timed steps have filled the list with stays, which no comparison here reads.
    Heard().clear();
    RecordProperty("step_ms", std::to_string(ms));
    std::printf("one step of 200 colliders: %.3f ms\n", ms);
    EXPECT_LT(ms, 2.0) << "budget 0.5 ms; the bound leaves room for the sanitizers";
}

}  // namespace
}  // namespace test
