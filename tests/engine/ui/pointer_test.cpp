/*
 * Feeds pointer events into a 400x300 world and checks which handlers hear them, in what order,
 * and which object is in front at a point. Down, Move and Up only queue events; world().Step()
 * delivers them, and events queued before the same step belong to one frame. Probe and Counter
 * write what they hear to the list behind Heard(), which the tests compare as a whole, so the
 * order of calls matters as much as their number. FrontAt bypasses the events and asks the
 * EventSystem directly for its hits.
 */
#include "engine/ui/pointer.h"

#include <gmock/gmock.h>

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/register.h"
#include "engine/ui/selectable.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using engine::platform::Event;
using engine::platform::EventKind;
using ::testing::ElementsAre;

// One list for the whole program. The components are created from type names in a scene and can't
// be handed a list, so they and the tests meet here. It outlives a test, and what one test leaves
// behind would show up in the next if SetUp didn't clear it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

/// Writes down every pointer event it hears, as "<object> <event>".
class Probe : public engine::Extends<Probe, engine::Component>,
              public engine::ui::PointerDownHandler,
              public engine::ui::PointerUpHandler,
              public engine::ui::PointerClickHandler,
              public engine::ui::BeginDragHandler,
              public engine::ui::DragHandler,
              public engine::ui::EndDragHandler,
              public engine::ui::DropHandler {
public:
    static void Describe(engine::Type<Probe>& /*type*/) {}

    void OnPointerDown(engine::ui::PointerEvent&) override { Note("down"); }
    void OnPointerUp(engine::ui::PointerEvent&) override { Note("up"); }
    void OnPointerClick(engine::ui::PointerEvent&) override { Note("click"); }
    void OnBeginDrag(engine::ui::PointerEvent&) override { Note("begin"); }
    // Only drags carry the finger's number, as in "A drag 1", which is what tells the fingers
    // apart when several are down.
    void OnDrag(engine::ui::PointerEvent& event) override { Note("drag " + std::to_string(event.pointerId)); }
    void OnEndDrag(engine::ui::PointerEvent&) override { Note("end"); }
    void OnDrop(engine::ui::PointerEvent&) override { Note("drop"); }

private:
    void Note(const std::string& what) { Heard().push_back(object().name() + " " + what); }
};

/// Counts the clicks of a button through a described method, as a scene binds it.
class Counter : public engine::Extends<Counter, engine::Component> {
public:
    // The described name joins the registered type name to form what a scene writes in onClick:
    // "Counter.Count".
    static void Describe(engine::Type<Counter>& type) { type.Method("Count", &Self::Count); }
    void Count() { Heard().push_back(object().name() + " counted"); }
};

/// Uses a reference whose target is gone when the finger lifts.
class Stale : public engine::Extends<Stale, engine::Component>, public engine::ui::PointerUpHandler {
public:
    static void Describe(engine::Type<Stale>& /*type*/) {}
    // The name itself is thrown away; following the reference is the point, as that is what fails
    // once the target is destroyed. Down and click are not handled, so only the lift goes wrong.
    void OnPointerUp(engine::ui::PointerEvent&) override { (void)gone->name(); }
    engine::Ref<engine::Object> gone;
};

// A 400x300 screen; positions in the helpers are pixels from the top left, as the phone reports them.
class Pointer : public WorldTest {
protected:
    // The names given to Registry::Add must match the "type" strings in the scenes and be added
    // before Load reads them.
    void SetUp() override {
        engine::ui::RegisterTypes();
        engine::Registry::Add<Probe>("Probe");
        engine::Registry::Add<Counter>("Counter");
        engine::Registry::Add<Stale>("Stale");
        world().SetScreenSize({400, 300});
        Heard().clear();
    }

    void Load(std::string_view scene) {
        SetScenes({{"Scene", scene}});
        scenes().Load("Scene");
        world().Step();
    }

    void Down(float x, float y, int finger = 0) { Push(EventKind::PointerDown, x, y, finger); }
    void Move(float x, float y, int finger = 0) { Push(EventKind::PointerMove, x, y, finger); }
    void Up(float x, float y, int finger = 0) { Push(EventKind::PointerUp, x, y, finger); }
    // Events with the same finger number form one pointer, from its press to its lift.
    void Push(EventKind kind, float x, float y, int finger) {
        world().input().Push(Event{.kind = kind, .finger = finger, .position = {x, y}});
    }
    // The step between press and lift puts them in different frames, and the last step delivers
    // the lift, so the caller can read Heard() straight away.
    void Tap(float x, float y) {
        Down(x, y);
        world().Step();
        Up(x, y);
        world().Step();
    }
    std::string FrontAt(float x, float y) {
        // RaycastAll counts y up from the bottom, so the helper's y is turned over with the screen
        // height of 300 from SetUp: 110 from the top becomes 190. The first hit is the one in
        // front, and no hit gives an empty name.
        const auto hits = engine::ui::EventSystem::Of(world()).RaycastAll({x, 300 - y});
        return hits.empty() ? "" : hits.front().object->name();
    }
};

// Two 100x100 boxes: A with its centre at (100, 150) from the top left, B at (300, 150); C overlaps A's right half.
constexpr std::string_view kBoxes = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "A", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [100, 150]}, {"type": "Image"}, {"type": "Probe"}],
      "children": [{"name": "Inner", "components": [{"type": "RectTransform", "sizeDelta": [40, 40]},
          {"type": "Image"}]}]},
    {"name": "B", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [300, 150]}, {"type": "Image"}, {"type": "Probe"}]},
    {"name": "C", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [160, 150], "sizeDelta": [40, 40]}, {"type": "Image", "raycastTarget": false}]}]}]})";

TEST_F(Pointer, ATapClimbsToTheHandlerAndClicksAfterUp) {
    Load(kBoxes);
    Tap(100, 150);  // on Inner, which handles nothing: A hears it
    EXPECT_THAT(Heard(), ElementsAre("A down", "A up", "A click"));
}

TEST_F(Pointer, AHandlerThatFailsIsLoggedAndTheOthersStillHear) {
    Load(kBoxes);
    engine::Object& a = *scenes().Find("Canvas/A");
    engine::Object& doomed = engine::Object::Create("Doomed");
    a.Add<Stale>().gone = doomed;
    // A now holds a Probe, then Stale, then another Probe, which is why each event is written
    // twice. The second "A up" proves that the failure of Stale did not stop the handlers after
    // it.
    a.Add<Probe>();  // after the failing handler
    // The step lets the destruction finish before the tap, so the reference in Stale has lost its
    // target when the finger lifts.
    engine::Destroy(doomed);
    world().Step();
    ExpectError("after its target was destroyed");
    Tap(100, 150);
    EXPECT_THAT(Heard(), ElementsAre("A down", "A down", "A up", "A up", "A click", "A click"));
    Heard().clear();
    // A lift that failed must still end its press. If the pointer were left held or dragging, this
    // tap on B would not give a clean down, up and click.
    Tap(300, 150);
    EXPECT_THAT(Heard(), ElementsAre("B down", "B up", "B click")) << "and the next tap is a tap";
}

TEST_F(Pointer, ReleasingElsewhereDoesNotClick) {
    Load(kBoxes);
    Down(100, 150);
    world().Step();
    Up(300, 150);
    world().Step();
    // Up and end go to A, where the press began, while B, the object under the finger, gets the
    // drop. The drop comes before the end of the drag.
    EXPECT_THAT(Heard(), ElementsAre("A down", "A begin", "A drag 0", "A up", "B drop", "A end"))
        << "the lift counts as a move, and a drag never clicks";
}

TEST_F(Pointer, DragsComeOncePerFrameInOrderAndEndWithoutAClick) {
    Load(kBoxes);
    Down(100, 150);
    world().Step();
    Move(103, 150);  // under the threshold: no drag yet
    world().Step();
    EXPECT_THAT(Heard(), ElementsAre("A down"));
    // Three moves in one frame make a single drag event, and since this is also where the
    // threshold is first passed, "begin" comes just before it.
    Move(120, 150);
    Move(130, 150);
    Move(140, 150);
    world().Step();
    world().Step();  // no movement: no drag event
    // Move and lift share a frame, so the last drag is reported first, then up, drop and end.
    // Together with the frame above that makes two drags in the list.
    Move(300, 150);
    Up(300, 150);
    world().Step();
    EXPECT_THAT(Heard(), ElementsAre("A down", "A begin", "A drag 0", "A drag 0", "A up", "B drop", "A end"));
}

// Once a drag has begun, its events must keep going to A even when A can no longer be hit. The
// cases take A away from the pointer in three ways: by scale, by disabling its graphic and by
// alpha.
TEST_F(Pointer, AnObjectHiddenOrScaledToNothingKeepsItsDrag) {
    const struct {
        const char* what;
        std::function<void(engine::Object&)> hide;
    } cases[] = {
        {"scaled to nothing",
         [](engine::Object& a) {
             a.transform().SetLocalScale({0, 0, 1});
         }},
        {"its picture hidden", [](engine::Object& a) { a.Get<engine::ui::Graphic>()->SetEnabled(false); }},
        {"faded out", [](engine::Object& a) { a.Get<engine::ui::Graphic>()->color.a = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading again gives each case an A that the previous case has not hidden. The list is
        // cleared as well because SetUp runs once for the whole test, not once for each case.
        Load(kBoxes);
        Heard().clear();
        Down(100, 150);
        Move(130, 150);
        world().Step();
        c.hide(*scenes().Find("Canvas/A"));
        Move(160, 150);
        world().Step();
        // At x = 160 only C lies under the finger, and it is no raycast target, so no drop is
        // expected between up and end.
        Up(160, 150);
        world().Step();
        EXPECT_THAT(Heard(), ElementsAre("A down", "A begin", "A drag 0", "A drag 0", "A up", "A end"));
    }
}

TEST_F(Pointer, FingersDragTheirOwnObjects) {
    Load(kBoxes);
    Down(100, 150, 1);
    Down(300, 150, 2);
    world().Step();
    Move(130, 150, 1);
    Move(270, 150, 2);
    world().Step();
    EXPECT_EQ(engine::ui::EventSystem::Of(world()).PointerCount(), 2);
    // Finger 1 lifts while finger 2 stays down. The next move must still reach B as "B drag 2", so
    // ending one pointer may not disturb the other. Finger 2 is never lifted, which is why B has
    // no up or end.
    Up(130, 150, 1);
    world().Step();
    Move(250, 150, 2);
    world().Step();
    EXPECT_THAT(Heard(), ElementsAre("A down", "B down", "A begin", "A drag 1", "B begin", "B drag 2", "A up", "A drop",
                                     "A end", "B drag 2"))
        << "A lifts over itself, so it is dropped there";
}

TEST_F(Pointer, HitsFollowDrawingOrderTargetsMasksAndMirrors) {
    Load(kBoxes);
    EXPECT_EQ(FrontAt(100, 150), "Inner") << "a child draws over its parent";
    // A reaches from 50 to 150 and C from 140 to 180, so 145 is inside both, and past Inner, which
    // ends at 120.
    EXPECT_EQ(FrontAt(145, 150), "A") << "C takes no hits, so A behind it does";
    EXPECT_EQ(FrontAt(20, 20), "");
    auto& a = scenes().Find("Canvas/A")->transform();
    a.SetLocalScale({-1, 1, 0});  // mirrored about y and flat in z: still hit
    // With 0 in z the full matrix has no inverse, so a hit test that relied on one would miss A.
    // The point 70 lies within A but left of Inner, which starts at 80.
    EXPECT_EQ(FrontAt(70, 150), "A");
}

TEST_F(Pointer, WorldObjectsAreHitInDrawingOrderBehindOverlays) {
    // The scene uses BoxCollider2D, so the physics types must be registered before Load as well;
    // SetUp adds only the interface types and the test's own.
    engine::physics::RegisterTypes();
    // One world unit is one pixel; both boxes cover the middle of the screen.
    Load(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 150}]},
      {"name": "Low", "components": [{"type": "SpriteRenderer", "sortingOrder": 1},
          {"type": "BoxCollider2D", "size": [100, 100]}]},
      {"name": "High", "components": [{"type": "SpriteRenderer", "sortingOrder": 2},
          {"type": "BoxCollider2D", "size": [100, 100]}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [{"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [0, 0], "anchoredPosition": [200, 230]}, {"type": "Image"}]}]}]})");
    EXPECT_EQ(FrontAt(200, 160), "High");
    // The new order has to count at the next raycast, as no step runs in between.
    scenes().Find("High")->Get<engine::SpriteRenderer>()->sortingOrder = 0;
    EXPECT_EQ(FrontAt(200, 160), "Low") << "drawn later is in front";
    // Counted from the top, the colliders cover y from 100 to 200 and Corner from 20 to 120. So
    // 110 is inside both, while the 160 used above meets only the colliders.
    EXPECT_EQ(FrontAt(200, 110), "Corner") << "an overlay draws over the world";
    EXPECT_EQ(FrontAt(20, 20), "");
}

TEST_F(Pointer, ALaterOverlayAndARectMaskDecideWhatIsHit) {
    Load(R"({"objects": [
      {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 5}],
        "children": [{"name": "Low", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]},
      {"name": "Front", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 1}],
        "children": [{"name": "Window", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [0, 0], "anchoredPosition": [100, 150], "sizeDelta": [50, 50]}, {"type": "RectMask2D"}],
          "children": [{"name": "Wide", "components": [{"type": "RectTransform", "sizeDelta": [300, 20]},
              {"type": "Image"}]}]}]}]})");
    EXPECT_EQ(FrontAt(100, 150), "Low") << "the canvas with the higher order is in front";
    // Back drops from 5 to 0, below Front's 1, so the canvases change places without being loaded
    // again.
    scenes().Find("Back")->Get<engine::ui::Canvas>()->sortingOrder = 0;
    EXPECT_EQ(FrontAt(100, 150), "Wide");
    // Wide runs from -50 to 250 in x, but Window shows only 75 to 125 of it. At 200 the pointer
    // would meet Wide if the mask cut the picture alone and not the hits.
    EXPECT_EQ(FrontAt(200, 150), "Low") << "the mask hides the rest of Wide from the pointer";
}

// Play calls a method on its own Counter, so a click shows up in Heard() as "Play counted". The
// CanvasGroup on the parent lets a test switch the button off from above.
constexpr std::string_view kButton = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasGroup"}],
  "children": [{"name": "Play", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
      "anchoredPosition": [200, 150]}, {"type": "Image"}, {"type": "Counter"},
      {"type": "Button", "onClick": [{"target": "Canvas/Play", "method": "Counter.Count"}]}]}]}]})";

TEST_F(Pointer, AButtonCallsItsBoundMethodsAndShowsThePress) {
    Load(kButton);
    auto* image = scenes().Find("Canvas/Play")->Get<engine::ui::Graphic>();
    Down(200, 150);
    world().Step();
    // The extra frames give the tint time to change. The test reads tint() and not color, because
    // color is the graphic's own setting and the button's shading is seen through tint().
    world().Run(10);
    EXPECT_LT(image->tint().r, 0.9F) << "pressed shows darker";
    Up(200, 150);
    world().Step();
    world().Run(10);
    EXPECT_EQ(image->tint(), engine::kWhite);
    EXPECT_THAT(Heard(), ElementsAre("Play counted"));
}

TEST_F(Pointer, AButtonThatCanNotBeUsedDoesNothing) {
    Load(kButton);
    auto* button = scenes().Find("Canvas/Play")->Get<engine::ui::Button>();
    button->SetInteractable(false);
    Tap(200, 150);
    // The button is made usable again before the group is switched off, so the second tap is
    // stopped by the group alone.
    button->SetInteractable(true);
    scenes().Find("Canvas")->Get<engine::ui::CanvasGroup>()->interactable = false;
    Tap(200, 150);
    EXPECT_THAT(Heard(), ::testing::IsEmpty());
    scenes().Find("Canvas")->Get<engine::ui::CanvasGroup>()->interactable = true;
    // One count after three taps shows that the blocked taps were dropped, not saved up until the
    // button could be used again.
    Tap(200, 150);
    EXPECT_THAT(Heard(), ElementsAre("Play counted"));
}

TEST_F(Pointer, TogglesInAGroupKeepOneOn) {
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "ToggleGroup"}],
      "children": [
        {"name": "Home", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "anchoredPosition": [100, 150]}, {"type": "Image"},
            {"type": "Toggle", "isOn": true, "group": "Canvas"}]},
        {"name": "Library", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "anchoredPosition": [300, 150]}, {"type": "Image"},
            {"type": "Toggle", "group": "Canvas"}]}]}]})");
    auto* home = scenes().Find("Canvas/Home")->Get<engine::ui::Toggle>();
    auto* library = scenes().Find("Canvas/Library")->Get<engine::ui::Toggle>();
    std::vector<bool> changes;
    // Listening starts after Load, so the state from the scene is not recorded. The list ends as
    // true, false: on with the first tap, nothing for the second, and off when Home takes over. A
    // toggle that went off and on again at the second tap would leave extra entries.
    library->valueChanged.Add([&](bool on) { changes.push_back(on); });
    Tap(300, 150);
    EXPECT_TRUE(library->isOn());
    EXPECT_FALSE(home->isOn());
    Tap(300, 150);
    EXPECT_TRUE(library->isOn()) << "the one that is on can't be tapped off";
    Tap(100, 150);
    EXPECT_TRUE(home->isOn());
    EXPECT_THAT(changes, ElementsAre(true, false));
}

}  // namespace
}  // namespace test
