/*
 * Loads small one-canvas scenes at chosen screen sizes and checks what the screen-dependent
 * setters and fitters do to an element. The scenes are JSON text, so component fields are filled
 * by name as in an authored scene. The screen size is set before the load, because the values are
 * picked in the first frame, which the loading helper runs itself.
 */
#include <gmock/gmock.h>

#include "engine/scene/transform.h"
#include "engine/ui/layout.h"
#include "shell/fitting/screen_fitters.h"
#include "shell/fitting/screen_setters.h"
#include "shell_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

class Fitting : public ShellTest {
protected:
    /// Loads a scene of one canvas holding `element` and runs its first frame at that screen size.
    void Load(engine::Vec2 screen, std::string_view element) {
        // Must come before the load and the step below, in which the components read the screen.
        world().SetScreenSize(screen);
        // Without drawing nothing fits the canvas to the screen, so it is written at the screen's size.
        const std::string size = "[" + std::to_string(screen.x) + ", " + std::to_string(screen.y) + "]";
        SetScenes({{"One", R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform", "sizeDelta": )" +
                               size + R"(}, {"type": "Canvas"}], "children": [)" + std::string(element) + "]}]}"}});
        scenes().Load("One");
        world().Step();
    }
    /// Loads as above and gives the element.
    engine::Object& Show(engine::Vec2 screen, std::string_view element) {
        Load(screen, element);
        // The element has to be named E and still exist after its first frame; a test whose
        // element destroys itself uses Load instead.
        return *scenes().Find("Canvas/E");
    }
    static engine::RectTransform& Rect(engine::Object& object) {
        // Valid just for objects declared with a RectTransform; elements with a plain transform
        // are read through transform().
        return static_cast<engine::RectTransform&>(object.transform());
    }
};

TEST_F(Fitting, PerTypeSettersPickTheScreensValueOnce) {
    // 2340 / 1080 is about 2.17, which counts as very wide, so the VeryWide fields are the ones
    // used.
    auto& moved = Show({2340, 1080}, R"({"name": "E", "components": [{"type": "RectTransform"},
        {"type": "ZeluCore::UniversalRectTransfromToScreen", "_positionVeryWide": [40, 50], "_scaleVeryWide": 0}]})");
    EXPECT_EQ(Rect(moved).anchoredPosition, engine::Vec2(40, 50));
    EXPECT_EQ(moved.transform().localScale(), engine::Vec3(1)) << "a scale of 0 keeps the authored one";

    // 1024 / 768 is 1.33, the tablet shape, so the scale becomes 0 and not the wide value 2.
    auto& shrunk = Show({1024, 768}, R"({"name": "E", "components": [
        {"type": "ZeluCore::ScaleToLandscapeScreen", "_tablet": 0, "_wide": 2}]})");
    EXPECT_EQ(shrunk.transform().localScale(), engine::Vec3(0)) << "here 0 scales to nothing";
    // On this screen the wide value 2 would be picked, so a setter that ran again would show as a
    // scale of 2.
    world().SetScreenSize({1280, 720});
    world().Run(3);
    EXPECT_EQ(shrunk.transform().localScale(), engine::Vec3(0)) << "never applied again";
}

TEST_F(Fitting, ATypeWithoutAValueIsLoggedLeftAloneAndStillReported) {
    // 720 by 1280 counts as Tall, a portrait class for which this landscape setter has no value.
    ExpectError("No case found for screenType[Tall]");
    auto& kept = Show({720, 1280}, R"({"name": "E", "components": [
        {"type": "ZeluCore::PositionToLandscapeScreen", "_tablet": [5, 5]}]})");
    EXPECT_EQ(kept.transform().localPosition(), engine::Vec3(0));

    // Here the class does have a value, but a size delta needs a RectTransform and this element
    // has none.
    auto& plain = Show({720, 1280}, R"({"name": "E", "components": [
        {"type": "ZeluCore::SizeDeltaToPortraitScreen", "_tall": [5, 5]}]})");
    EXPECT_EQ(plain.transform().localScale(), engine::Vec3(1)) << "a plain transform: nothing, and no log";
}

TEST_F(Fitting, ALayoutGroupTakesThePortraitSpacing) {
    // 2000 / 1000 is 2, which counts as very tall: 40 is taken over both the tall 20 and the
    // authored 5.
    auto& column = Show({1000, 2000}, R"({"name": "E", "components": [{"type": "RectTransform"},
        {"type": "VerticalLayoutGroup", "spacing": 5},
        {"type": "ZeluCore::LayoutGroupSpacingToScreenPortrait", "_spacingTall": 20, "_spacingVeryTall": 40}]})");
    EXPECT_FLOAT_EQ(column.Get<engine::ui::VerticalLayoutGroup>()->spacing, 40);
}

TEST_F(Fitting, TheApplyEventComesInEveryCase) {
    world().SetScreenSize({720, 1280});
    // Built in code and not from a scene, so that the handler can be attached before the step in
    // which the setter applies its value.
    auto& object = engine::Object::Create("E");
    auto& setter = object.Add<ZeluCore::PositionToPortraitScreen>();
    int raised = 0;
    setter.OnApplyCompleted.Add([&] { ++raised; });
    setter._long = {3, 4};
    world().Step();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(object.transform().localPosition(), engine::Vec3(3, 4, 0)) << "a plain transform moves locally";
}

// One row for the scaler: the screen, the two factors written into the scene, and the x scale that
// must result.
struct Scaled {
    engine::Vec2 screen;
    float veryWide, wide;
    float expected;
};

TEST_F(Fitting, TheScalerMultipliesTheDefaultByTheLongestClassOnly) {
    // The authored scale is 3 in every row. A very wide screen with 0.9 gives 0.9 and not 2.7, so
    // the factor does not multiply the authored scale. A very wide factor of 0 gives 1 and does
    // not fall back to the wide 0.5. A square screen fits neither class and keeps 3.
    const Scaled cases[] = {{{2000, 1000}, 0.9F, 0.5F, 0.9F},
                            {{2000, 1000}, 0, 0.5F, 1},
                            {{1280, 720}, 0.9F, 0.5F, 0.5F},
                            {{1000, 1000}, 0.9F, 0.5F, 3}};
    for (const auto& c : cases) {
        auto& e =
            Show(c.screen, R"({"name": "E", "components": [{"type": "RectTransform", "scale": [3, 3, 3]},
            {"type": "ZeluCore::TransformScaler", "_scaleVeryWide": )" +
                               std::to_string(c.veryWide) + R"(, "_scaleWide": )" + std::to_string(c.wide) + "}]}");
        EXPECT_FLOAT_EQ(e.transform().localScale().x, c.expected) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(Fitting, ACoverFitGrowsPastTheHeightUntilTheWidthIsCovered) {
    // Height first: 200 / 100 = 2. At that scale the width is 200, short of 300, so the scale
    // grows to 300 / 100 = 3.
    auto& e = Show({300, 200}, R"({"name": "E", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
        {"type": "ZeluCore::ZeluCoreFitToScreen", "_initiateInStart": true}]})");
    EXPECT_FLOAT_EQ(e.transform().localScale().x, 3) << "2 from the height, then 3 for the width";

    // With "Y" the height alone decides, and the scale stays at 2 although 100 of the 300 in width
    // remain uncovered.
    auto& tall = Show({300, 200}, R"({"name": "E", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
        {"type": "ZeluCore::ZeluCoreFitToScreen", "_initiateInStart": true, "_effectType": "Y"}]})");
    EXPECT_FLOAT_EQ(tall.transform().localScale().x, 2);
}

TEST_F(Fitting, DetachingHandsChildrenToTheParentWhereTheyAre) {
    // Uses Load because the element removes itself, and Show would look it up.
    Load({1280, 720}, R"({"name": "E", "components": [{"type": "RectTransform",
        "anchoredPosition": [100, 0]}, {"type": "ZeluCore::ZeluCoreDetachChildrenOnAwake",
        "_setParentToOwnParent": true, "_destroyAfterDetach": true}],
        "children": [{"name": "Child", "components": [{"type": "RectTransform", "anchoredPosition": [10, 0]}]}]})");
    world().Step();
    engine::Object* child = scenes().Find("Canvas/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(scenes().Find("Canvas/E"), nullptr);
    // The child sat 10 from its parent, which sat 100 from the canvas. Finding it at 110 shows
    // that its place on screen was kept; keeping its local offset would have left it at 10.
    // Measuring from the canvas makes the canvas's own position irrelevant.
    EXPECT_NEAR(child->transform().position().x - scenes().Find("Canvas")->transform().position().x, 110, 0.01);
}

}  // namespace
}  // namespace test
