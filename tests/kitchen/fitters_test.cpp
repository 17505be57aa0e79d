/*
 * Checks the components that adapt an interface to the screen's shape, plus one item that leaves
 * when pressed. The tests set a screen size, build objects by hand, add the component and compare
 * the resulting position, scale or size. The moment a component reads its fields decides the order
 * of the setup: some settings must be in place before it is added or activated, others before the
 * next frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "kitchen/fitting/game_fitters.h"
#include "kitchen/touch/go_away_on_pointer_down.h"
#include "kitchen_fixture.h"

namespace test {
namespace {

class Fitters : public KitchenTest {};

TEST_F(Fitters, TheWideScreenScalerGrowsByTheScreensClass) {
    const struct {
        float width;
        float position, scale;
    } cases[] = {{2100, 1.06F, 1.19F}, {1700, 1.06F, 1.06F}, {1500, 1, 1}};
    // With a height of 1000 the widths stand for ratios of 2.1, 1.7 and 1.5.
    for (const auto& c : cases) {
        world().SetScreenSize({c.width, 1000});
        auto& object = engine::Object::CreateRect("Scaled");
        auto& rect = static_cast<engine::RectTransform&>(object.transform());
        // Set before the scaler is added, because the scaler multiplies what it finds without
        // waiting for a frame: 100 becomes 106 at 2100 wide.
        rect.anchoredPosition = {100, 0};
        object.Add<kitchen::WideScreenScaler>();
        EXPECT_NEAR(rect.anchoredPosition.x, 100 * c.position, 1e-3F) << c.width;
        EXPECT_NEAR(rect.localScale().x, c.scale, 1e-5F) << c.width;
    }
}

TEST_F(Fitters, ThePositionersShiftByTheScreensClass) {
    const struct {
        float width;
        engine::Vec2 offset, anchored;
    } cases[] = {{2100, {30, -4}, {7, 7}},
                 {2000, {30, -4}, {7, 7}},
                 {1700, {12, 2}, {5, 5}},
                 {1600, {12, 2}, {5, 5}},
                 {1500, {0, 0}, {3, 3}}};
    // The cases at 2000 and 1600 wide sit on ratios of exactly 2 and 1.6 and already belong to the
    // wider class.
    for (const auto& c : cases) {
        world().SetScreenSize({c.width, 1000});
        auto& moved = engine::Object::CreateRect("Moved");
        moved.transform().SetLocalPosition({100, 50, 9});
        moved.SetActive(false);  // so that the offsets are in place when it is created, as a scene gives them
        auto& positioner = moved.Add<kitchen::WideScreenPositioner>();
        positioner.positionWide = {12, 2};
        positioner.positionVaryWide = {30, -4};
        moved.SetActive(true);
        auto& anchored = engine::Object::CreateRect("Anchored");
        // This object can stay active, because values given to its rule after the adding and
        // before the first frame are still in time.
        auto& rule = anchored.Add<kitchen::AnchoredPositionToScreen>();
        rule._regular = {3, 3};
        rule._wide = {5, 5};
        rule._veryWide = {7, 7};
        world().Step();
        // The offset adds to the starting place: at 2100 wide, (100, 50) becomes (130, 46), and z
        // stays 9.
        const engine::Vec3 at = moved.transform().localPosition();
        EXPECT_NEAR(at.x, 100 + c.offset.x, 1e-3F) << c.width;
        EXPECT_NEAR(at.y, 50 + c.offset.y, 1e-3F) << c.width;
        EXPECT_EQ(at.z, 9) << c.width;
        EXPECT_EQ(static_cast<engine::RectTransform&>(anchored.transform()).anchoredPosition, c.anchored) << c.width;
    }
}

// A picture under a canvas made in the same frame: the cover must be measured once the canvas has the screen's
// size, not against the rectangle it starts with.
TEST_F(Fitters, ABackgroundCoversTheScreenWithoutDistortionFromItsFirstFrame) {
    const struct {
        engine::Vec2 screen;
        int pictureWidth, pictureHeight;
    } cases[] = {{{2000, 1000}, 1500, 1000},
                 {{1200, 1000}, 1500, 1000},
                 {{1024, 768}, 3000, 1536},
                 {{1560, 720}, 3000, 1536},
                 {{1000, 1000}, 1000, 1000}};
    // Both ways of covering, by scale and by size, must meet the same demands.
    for (const bool byScale : {true, false}) {
        for (const auto& c : cases) {
            world().SetScreenSize(c.screen);
            auto& canvas = engine::Object::CreateRect("Canvas");
            canvas.Add<engine::ui::Canvas>();
            auto& picture = engine::Object::CreateRect("Picture", &canvas);
            auto& image = picture.Add<engine::ui::Image>();
            image.sprite = engine::Sprite::FromImage(
                "bg", std::make_shared<engine::render::Image>(c.pictureWidth, c.pictureHeight));
            if (byScale) {
                picture.Add<kitchen::ExpandBgByScale>();
            } else {
                picture.Add<kitchen::ExpandBgBySizeDelta>();
            }
            world().Step();
            const auto& rect = static_cast<engine::RectTransform&>(picture.transform());
            const engine::Vec3 scale = rect.localScale();
            // Size times scale gives the area shown, whichever of the two the component changed.
            const engine::Vec2 shown = rect.size() * engine::Vec2(scale.x, scale.y);
            const std::string where = (byScale ? "by scale at " : "by size at ") + std::to_string(c.screen.x) + "x" +
                                      std::to_string(c.screen.y) + " of " + std::to_string(c.pictureWidth);
            EXPECT_NEAR(scale.x, scale.y, 1e-5F) << where;
            EXPECT_NEAR(shown.x / shown.y, static_cast<float>(c.pictureWidth) / c.pictureHeight, 1e-3F) << where;
            // Covers the whole screen and overflows along one axis only.
            EXPECT_GE(shown.x, c.screen.x - 0.5F) << where;
            EXPECT_GE(shown.y, c.screen.y - 0.5F) << where;
            // The tighter axis must match the screen. A 1500 by 1000 picture on a 2000 by 1000
            // screen grows to 2000 by 1333, giving ratios of 1 and 1.33, so the smaller is 1.
            EXPECT_NEAR(std::min(shown.x / c.screen.x, shown.y / c.screen.y), 1, 1e-3F) << where;
            EXPECT_EQ(rect.localPosition().x, 0) << where;
            // Removes the case's canvas and lets a frame pass, so the next case starts without it.
            engine::Destroy(canvas);
            world().Step();
        }
    }
}

TEST_F(Fitters, AnItemThatGoesAwayIgnoresASecondPress) {
    auto& item = engine::Object::CreateRect("Item");
    auto& away = item.Add<kitchen::GoAwayOnPointerDown>();
    away._direction = kitchen::GoAwayOnPointerDown::Direction::Right;
    auto press = PointerAt({0, 0});
    away.OnPointerDown(press);
    Wait(0.1F);
    // Comes during the flight started 0.1 seconds before; the item must still be gone 0.4 seconds
    // after the first press.
    away.OnPointerDown(press);
    Wait(0.3F);
    EXPECT_EQ(scenes().Find("Item"), nullptr) << "gone after one flight";
}

}  // namespace
}  // namespace test
