/*
 * Checks three small shell components: a button base that listens to its button, a gate that
 * limits input per frame, and an inner scroll view that shares drags with the view around it. The
 * button and the scroll views are driven by direct calls such as Press and OnBeginDrag, without a
 * real pointer. Stepping the world is what starts a new frame for the gate.
 */
#include <gmock/gmock.h>

#include "engine/scene/object.h"
#include "engine/ui/register.h"
#include "engine/ui/selectable.h"
#include "shell/ui/button_base.h"
#include "shell/ui/inner_scroll_rect.h"
#include "shell/ui/multi_touch_protection.h"
#include "shell/windows/register.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using ZeluCore::MultiTouchProtection;

class CountingButton : public engine::Extends<CountingButton, ZeluCore::ButtonBase> {
public:
    int clicks = 0;

protected:
    void OnClick() override { ++clicks; }
};

class SmallComponents : public WorldTest {
protected:
    SmallComponents() {
        engine::ui::RegisterTypes();
        ZeluCore::RegisterWindowTypes();
        engine::Registry::Add<CountingButton>("CountingButton");
    }
};

TEST_F(SmallComponents, AButtonBaseHearsItsButtonsClicksUntilItGoes) {
    auto& object = engine::Object::CreateRect("Play");
    auto& button = object.Add<engine::ui::Button>();
    auto& counting = object.Add<CountingButton>();
    button.Press();
    button.Press();
    EXPECT_EQ(counting.clicks, 2);
    // The reference to the component must not be used after this, so the end of the test asks the
    // button for its handlers instead of reading clicks.
    engine::Destroy(counting);
    world().Step();
    button.Press();
    EXPECT_FALSE(button.onClick.listeners.HasHandlers());
}

TEST_F(SmallComponents, TheMultiTouchGateAdmitsOneInputAndThreeTogglesAFrame) {
    // The gate is asked through static functions, so a step first gives the test a frame of its
    // own.
    world().Step();
    EXPECT_TRUE(MultiTouchProtection::TryReceiveInput());
    EXPECT_FALSE(MultiTouchProtection::TryReceiveInput());
    world().Step();
    std::vector<bool> toggles;
    for (int i = 0; i < 4; ++i) toggles.push_back(MultiTouchProtection::TryReceiveUIToggleInput());
    EXPECT_THAT(toggles, testing::ElementsAre(true, true, true, false));
    // No plain input was accepted in this frame; the toggles alone have used it up.
    EXPECT_FALSE(MultiTouchProtection::TryReceiveInput()) << "the two gates share the frame";
    world().Step();
    EXPECT_TRUE(MultiTouchProtection::TryReceiveInput());
}

TEST_F(SmallComponents, AnInnerStripHandsDragsAcrossItToTheOuterViewForTheWholeDrag) {
    auto& page = engine::Object::CreateRect("Page");
    auto& outer = page.Add<engine::ui::ScrollRect>();
    outer.horizontal = false;
    auto& strip = engine::Object::CreateRect("Strip", &page);
    auto& inner = strip.Add<ZeluCore::InnerScrollRect>();
    inner.vertical = false;
    const auto content = [](engine::Object& view) {
        return engine::Ref<engine::RectTransform>(
            static_cast<engine::RectTransform&>(engine::Object::CreateRect("Content", &view).transform()));
    };
    outer.content = content(page);
    inner.content = content(strip);
    struct Case {
        engine::Vec2 first;
        bool outerDrags;
    };
    // The strip scrolls sideways only. A first move of (2, 12) is mostly vertical and goes to the
    // page, (12, 2) stays with the strip, and the tie (10, 10) stays there too.
    for (const Case c : {Case{{2, 12}, true}, Case{{12, 2}, false}, Case{{10, 10}, false}}) {
        engine::ui::PointerEvent event;
        event.delta = c.first;
        inner.OnBeginDrag(event);
        // This move is purely sideways in all three cases. In the first it would suit the strip,
        // yet the page keeps the drag because the choice was made when the drag began.
        event.delta = {12, 0};
        inner.OnDrag(event);
        EXPECT_EQ(outer.dragging(), c.outerDrags) << c.first.x << "," << c.first.y;
        EXPECT_EQ(inner.dragging(), !c.outerDrags);
        // Both views must be idle again here, since the next case reuses them.
        inner.OnEndDrag(event);
        EXPECT_FALSE(outer.dragging());
        EXPECT_FALSE(inner.dragging());
    }
}

}  // namespace
}  // namespace test
