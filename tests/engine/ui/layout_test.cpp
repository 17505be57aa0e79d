/*
 * Builds canvases from JSON on a 400x300 screen, runs a frame and compares the resulting
 * rectangles with sums done by hand. Load does the first layout, RectOf reads an object's
 * rectangle with y growing upwards, and after a change a test must call world().Step() before it
 * reads again. The scrolling test also queues pointer events through Push, which take effect when
 * the world next runs. Where a size isn't given in the JSON, the expected numbers rest on the
 * default RectTransform size of 100 by 100.
 */
#include "engine/ui/layout.h"

#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/register.h"
#include "engine/ui/scroll_rect.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using engine::platform::Event;
using engine::platform::EventKind;

// Shared set-up for the layout tests. The component types have to be registered before a scene
// naming them is loaded, and the expected rectangles of objects anchored to the top depend on the
// screen height of 300 set here.
class Layout : public WorldTest {
protected:
    void SetUp() override {
        engine::ui::RegisterTypes();
        world().SetScreenSize({400, 300});
    }

    void Load(std::string_view scene) {
        SetScenes({{"Scene", scene}});
        scenes().Load("Scene");
        // Layout happens in the frame, so without this step the tests would read rectangles that
        // no group had arranged yet.
        world().Step();
    }

    /// An object's rectangle in screen pixels: left, bottom, width, height.
    engine::Rect RectOf(std::string_view path) {
        // The path must name an existing object with a RectTransform. The cast is to a reference,
        // so a plain transform throws std::bad_cast instead of giving a wrong rectangle.
        return dynamic_cast<engine::RectTransform&>(scenes().Find(path)->transform()).WorldRect();
    }

    // Here y counts down from the top of the screen, unlike in RectOf: 250 is 50 pixels above the
    // bottom edge.
    void Push(EventKind kind, float x, float y) { world().input().Push(Event{.kind = kind, .position = {x, y}}); }
};

// Both arguments are pasted into the JSON as they are, so element must be one or more complete
// members without a trailing comma. Child("One", R"("preferredWidth": 50)") gives an object One
// whose LayoutElement has a preferredWidth of 50.
std::string Child(std::string_view name, std::string_view element) {
    return R"({"name": ")" + std::string(name) + R"(", "components": [{"type": "RectTransform"}, )" +
           R"({"type": "LayoutElement", )" + std::string(element) + "}]}";
}

TEST_F(Layout, ARowSizesItsChildrenAndAFitterSizesTheRow) {
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Row", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
          "pivot": [0, 1], "sizeDelta": [10, 80]},
          {"type": "HorizontalLayoutGroup", "spacing": 10, "padding": {"left": 5, "right": 5, "top": 10, "bottom": 10},
           "childForceExpandWidth": false},
          {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
        "children": [)" +
         Child("One", R"("preferredWidth": 50)") + "," + Child("Two", R"("preferredWidth": 100)") + "," +
         Child("Skip", R"("ignoreLayout": true)") + "," + Child("Three", R"("preferredWidth": 50)") + "]}]}]}");
    // The fitter replaces the width of 10 from the scene with 230: two paddings of 5, widths of
    // 50, 100 and 50, and two gaps of 10. Skip adds neither a width nor a gap. The height has no
    // fit and stays 80.
    EXPECT_EQ(RectOf("Canvas/Row").size, engine::Vec2(5 + 50 + 10 + 100 + 10 + 50 + 5, 80));
    EXPECT_EQ(RectOf("Canvas/Row/One"), (engine::Rect{{5, 300 - 70}, {50, 60}})) << "full height inside the padding";
    // Two starts at 5 + 50 + 10 = 65, and Three at 65 + 100 + 10 = 175, as if Skip were not
    // between them.
    EXPECT_EQ(RectOf("Canvas/Row/Two").min.x, 65);
    EXPECT_EQ(RectOf("Canvas/Row/Three").min.x, 175);
}

TEST_F(Layout, AColumnSharesSpareRoomAmongFlexibleChildrenAndAligns) {
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Column", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 300]},
          {"type": "VerticalLayoutGroup", "childForceExpandHeight": false, "childControlWidth": false,
           "childAlignment": "UpperCenter"}],
        "children": [)" +
         Child("Fixed", R"("preferredHeight": 100)") + "," +
         Child("Grows", R"("preferredHeight": 50, "flexibleHeight": 1)") + "]}]}]}");
    // The preferred heights add up to 150 of the column's 300. Grows is the only flexible child
    // and gets the spare 150 on top of its own 50, while Fixed keeps 100 at the top, from y = 200
    // to 300.
    EXPECT_EQ(RectOf("Canvas/Column/Fixed"), (engine::Rect{{0, 200}, {100, 100}}))
        << "its own width of 100 is kept, centred";
    EXPECT_EQ(RectOf("Canvas/Column/Grows"), (engine::Rect{{0, 0}, {100, 200}})) << "takes all that is left";
}

TEST_F(Layout, AGridFillsRowsFromTheTopLeft) {
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Grid", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "pivot": [0, 0], "sizeDelta": [200, 200]},
          {"type": "GridLayoutGroup", "cellSize": [50, 40], "spacing": [10, 5], "constraint": "FixedColumnCount",
           "constraintCount": 2}],
        "children": [{"name": "A", "components": [{"type": "RectTransform"}]},
                     {"name": "B", "components": [{"type": "RectTransform"}]},
                     {"name": "C", "components": [{"type": "RectTransform"}]}]}]}]})");
    // The first row hangs from the top: 200 - 40 = 160. B starts at 50 + 10 = 60. C drops by a
    // cell and a gap, 160 - 40 - 5 = 115. Three columns would need only 170 of the 200 pixels, so
    // it is the column constraint that wraps C.
    EXPECT_EQ(RectOf("Canvas/Grid/A"), (engine::Rect{{0, 160}, {50, 40}}));
    EXPECT_EQ(RectOf("Canvas/Grid/B"), (engine::Rect{{60, 160}, {50, 40}}));
    EXPECT_EQ(RectOf("Canvas/Grid/C"), (engine::Rect{{0, 115}, {50, 40}}));
}

// A group enabled after the groups inside it still lays out before them, so that they share out the room it gives
// them in the same frame; a disabled group leaves its children as they are.
TEST_F(Layout, GroupsLayOutParentsFirstWhicheverWasEnabledFirst) {
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Column", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 300]},
          {"type": "VerticalLayoutGroup", "enabled": false}],
        "children": [{"name": "Row", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]},
            {"type": "HorizontalLayoutGroup"}],
          "children": [{"name": "A", "components": [{"type": "RectTransform"}]},
                       {"name": "B", "components": [{"type": "RectTransform"}]}]}]}]}]})");
    // With the column disabled the row keeps its own width of 10 and splits it into 5 and 5.
    EXPECT_EQ(RectOf("Canvas/Column/Row/A").size.x, 5);
    auto& column = *scenes().Find("Canvas/Column")->Get<engine::ui::VerticalLayoutGroup>();
    column.SetEnabled(true);
    // A single step has to carry the new width through both levels: the column widens the row to
    // 200, then the row gives its children 100 each. Had the row gone first, A would still be 5
    // wide here.
    world().Step();
    EXPECT_EQ(RectOf("Canvas/Column/Row").size.x, 200);
    EXPECT_EQ(RectOf("Canvas/Column/Row/A").size.x, 100);
    EXPECT_EQ(RectOf("Canvas/Column/Row/B").min.x, 100);

    column.SetEnabled(false);
    // The size is set by hand after the column is disabled, because an enabled column would
    // stretch the row to 200 again. The row then halves the 50 it was given.
    dynamic_cast<engine::RectTransform&>(scenes().Find("Canvas/Column/Row")->transform()).SetSize({50, 300});
    world().Step();
    EXPECT_EQ(RectOf("Canvas/Column/Row").size.x, 50);
    EXPECT_EQ(RectOf("Canvas/Column/Row/A").size.x, 25) << "the row still lays out";
}

// A 400x100 view over content 1000 wide, starting at its left edge.
constexpr std::string_view kStrip = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [{"name": "View", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
      "pivot": [0, 0], "sizeDelta": [400, 100]}, {"type": "Image"},
      {"type": "ScrollRect", "content": "Canvas/View/Content", "vertical": false}],
    "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [1000, 100]}]}]}]}]})";

// The content can travel 1000 - 400 = 600 pixels, so its left edge runs from 0 to -600. Pulling
// the finger left makes it more negative.
TEST_F(Layout, AScrollViewFollowsTheFingerGlidesOnAndSpringsBack) {
    Load(kStrip);
    auto* view = scenes().Find("Canvas/View")->Get<engine::ui::ScrollRect>();
    auto content = [&] { return RectOf("Canvas/View/Content").min.x; };
    Push(EventKind::PointerDown, 300, 250);
    world().Step();
    // Ten moves of 20 pixels, one to a frame, take the finger from 300 to 100. The content must
    // follow the full 200, including the first move that starts the drag, and the steady pace is
    // the speed it glides on with.
    for (int x = 280; x >= 100; x -= 20) {
        Push(EventKind::PointerMove, static_cast<float>(x), 250);
        world().Step();
    }
    EXPECT_NEAR(content(), -200, 0.01);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 200.0F / 600, 0.01);
    Push(EventKind::PointerUp, 100, 250);
    world().Step();
    world().Run(30);
    EXPECT_LT(content(), -250) << "let go at speed, it glides on";
    world().Run(600);
    EXPECT_NEAR(content(), -600, 0.5) << "and comes to rest at the far edge";
    // This is an exact comparison: the glide has to end at zero, not merely become slow.
    EXPECT_EQ(view->velocity(), engine::Vec2{});

    Push(EventKind::PointerDown, 100, 250);
    world().Step();
    Push(EventKind::PointerMove, 50, 250);
    world().Step();
    // The finger has gone 100 pixels past the edge by now. Followed one to one, the content would
    // stand at -700, so a place between -700 and -600 shows the resistance.
    Push(EventKind::PointerMove, 0, 250);
    world().Step();
    EXPECT_GT(content(), -700) << "past the edge it follows the finger less";
    EXPECT_LT(content(), -600);
    Push(EventKind::PointerUp, 0, 250);
    world().Run(120);
    EXPECT_NEAR(content(), -600, 0.5);
}

}  // namespace
}  // namespace test
