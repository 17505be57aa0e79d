/*
 * Loads one JSON scene under a left-to-right or a right-to-left language and checks how the
 * FlipLayout components mirror a row, a grid and a panel of free children. The fixture's
 * constructor registers the types that the scene text names, so it has to run before a load.
 * LoadIn publishes the localization manager first, then loads the panels and steps the world once;
 * a test calls it before it looks up paths. The lookups dereference what they find without a
 * check, so a path must exist in the scene.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "device/localization/localization_manager.h"
#include "device/register.h"
#include "engine/scene/object.h"
#include "engine/ui/layout.h"
#include "engine/ui/register.h"
#include "shell/windows/register.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using engine::Vec2;

// A row, a grid and a free panel, each flipped; the grid is 200 wide with room for two 50-wide cells.
constexpr const char* kPanels = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Row", "components": [{"type": "RectTransform"},
        {"type": "HorizontalLayoutGroup", "childAlignment": "MiddleLeft"}, {"type": "ZeluCore::FlipLayout"}],
     "children": [{"name": "A", "components": [{"type": "RectTransform"}]},
                  {"name": "B", "components": [{"type": "RectTransform"}]},
                  {"name": "C", "components": [{"type": "RectTransform"}]}]},
    {"name": "Grid", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
         "pivot": [0, 0], "sizeDelta": [200, 100]},
        {"type": "GridLayoutGroup", "cellSize": [50, 40], "constraint": "FixedColumnCount", "constraintCount": 2,
         "childAlignment": "UpperLeft"},
        {"type": "ZeluCore::FlipLayout"}],
     "children": [{"name": "A", "components": [{"type": "RectTransform"}]},
                  {"name": "B", "components": [{"type": "RectTransform"}]}]},
    {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "ZeluCore::FlipLayout"}],
     "children": [
       {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
           "pivot": [0.2, 0.5], "anchoredPosition": [30, -5]}]},
       {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
           "pivot": [0.25, 0], "anchoredPosition": [12, 0]}]},
       {"name": "Logo", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
           "anchoredPosition": [40, 0]}, {"type": "ZeluCore::FlipParams", "param": {"dontFlip": true}}]},
       {"name": "Close", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
           "pivot": [0.8, 0.5], "anchoredPosition": [-20, -5]},
           {"type": "ZeluCore::FlipParams", "param": {"dontChangePosition": true}}]},
       {"name": "Shape", "components": [{"type": "Transform", "position": [7, 0, 0]}]}]}]}]})";

class FlipLayout : public WorldTest {
protected:
    FlipLayout() {
        engine::ui::RegisterTypes();
        ZeluCore::RegisterWindowTypes();
        ZeluCore::RegisterDeviceTypes();
    }

    /// Loads the panels in a language written one way or the other.
    void LoadIn(bool rightToLeft) {
        auto& holder = engine::Object::Create("Localization");
        holder.SetActive(false);  // a stand-in: only its answer about the language counts
        // The static instance set below points into this object, so the object has to outlive the
        // load that follows.
        scenes().KeepAcrossLoads(holder);
        auto& manager = holder.Add<ZeluCore::LocalizationManager>();
        manager.currentLanguage.isRTL = rightToLeft;
        ZeluCore::LocalizationManager::instance = &manager;
        SetScenes({{"Panels", kPanels}});
        scenes().Load("Panels");
        // The checks read order, anchors and world rectangles after one frame, not straight after
        // the load.
        world().Step();
    }

    std::vector<std::string> Names(std::string_view path) {
        std::vector<std::string> names;
        for (const auto& child : scenes().Find(path)->children()) names.push_back(child->name());
        return names;
    }
    // The cast to a reference throws std::bad_cast when the object has a plain Transform, so Shape
    // can't be read through this helper.
    engine::RectTransform& Rect(std::string_view path) {
        return dynamic_cast<engine::RectTransform&>(scenes().Find(path)->transform());
    }
};

TEST_F(FlipLayout, ALeftToRightLanguageChangesNothing) {
    LoadIn(false);
    EXPECT_THAT(Names("Canvas/Row"), testing::ElementsAre("A", "B", "C"));
    EXPECT_EQ(Rect("Canvas/Panel/Back").anchoredPosition, Vec2(30, -5));
    // Without a flip the UpperLeft grid fills from its left edge, so the first 50-wide cell starts
    // at 0.
    EXPECT_EQ(Rect("Canvas/Grid/A").WorldRect().min.x, 0);
}

TEST_F(FlipLayout, GroupsStartFromTheRight) {
    LoadIn(true);
    // The row is mirrored by reversing its children and its alignment; the grid below is mirrored
    // through its start corner.
    EXPECT_THAT(Names("Canvas/Row"), testing::ElementsAre("C", "B", "A"));
    EXPECT_EQ(scenes().Find("Canvas/Row")->Get<engine::ui::LayoutGroup>()->childAlignment,
              engine::text::Alignment::MiddleRight);
    const auto* grid = scenes().Find("Canvas/Grid")->Get<engine::ui::GridLayoutGroup>();
    EXPECT_EQ(grid->startCorner, engine::ui::GridCorner::UpperRight);
    EXPECT_EQ(grid->childAlignment, engine::text::Alignment::UpperLeft) << "a grid's alignment stays unless asked";
    // The alignment stays on the left, so the two columns still cover 0 to 50 and 50 to 100.
    // Filling from the right puts A into the second one.
    EXPECT_EQ(Rect("Canvas/Grid/A").WorldRect().min.x, 50) << "the first cell is the right one";
    EXPECT_EQ(Rect("Canvas/Grid/B").WorldRect().min.x, 0);
}

TEST_F(FlipLayout, FreeChildrenCrossTheMiddleAsTheirParamsAllow) {
    LoadIn(true);
    struct Case {
        const char* path;
        Vec2 anchorX;  // min and max
        float pivotX;
        float x;
    };
    // A full flip turns each x anchor and the pivot into 1 minus itself and negates the position:
    // Back goes from anchor 0, pivot 0.2, x 30 to 1, 0.8 and -30. Bar spans 0 to 1, which mirrors
    // onto itself, so its pivot and position change alone. Logo gives no pivot in the scene and is
    // expected at 0.5.
    for (const Case c : {Case{"Canvas/Panel/Back", {1, 1}, 0.8F, -30},    // from the left edge to the right
                         Case{"Canvas/Panel/Bar", {0, 1}, 0.75F, -12},    // stretched anchors stay
                         Case{"Canvas/Panel/Logo", {0, 0}, 0.5F, 40},     // opted out
                         Case{"Canvas/Panel/Close", {0, 0}, 0.2F, -20}})  // keeps its position only
    {
        const auto& rect = Rect(c.path);
        // Anchors are whole zeros and ones and compare exactly; 1 - 0.2 need not equal 0.8 to the
        // last bit, hence the tolerant comparison for the rest.
        EXPECT_EQ(Vec2(rect.anchorMin.x, rect.anchorMax.x), c.anchorX) << c.path;
        EXPECT_FLOAT_EQ(rect.pivot.x, c.pivotX) << c.path;
        EXPECT_FLOAT_EQ(rect.anchoredPosition.x, c.x) << c.path;
    }
    EXPECT_EQ(scenes().Find("Canvas/Panel/Shape")->transform().localPosition().x, 7) << "not a rectangle";
}

}  // namespace
}  // namespace test
