#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "kitchen/fitting/game_fitters.h"
#include "kitchen_fixture.h"

namespace test {
namespace {

class Fitters : public KitchenTest {};

TEST_F(Fitters, TheWideScreenScalerGrowsByTheScreensClass) {
    const struct {
        float width;
        float position, scale;
    } cases[] = {{2100, 1.06F, 1.19F}, {1700, 1.06F, 1.06F}, {1500, 1, 1}};
    for (const auto& c : cases) {
        world().SetScreenSize({c.width, 1000});
        auto& object = engine::Object::CreateRect("Scaled");
        auto& rect = static_cast<engine::RectTransform&>(object.transform());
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
        auto& rule = anchored.Add<kitchen::AnchoredPositionToScreen>();
        rule._regular = {3, 3};
        rule._wide = {5, 5};
        rule._veryWide = {7, 7};
        world().Step();
        const engine::Vec3 at = moved.transform().localPosition();
        EXPECT_NEAR(at.x, 100 + c.offset.x, 1e-3F) << c.width;
        EXPECT_NEAR(at.y, 50 + c.offset.y, 1e-3F) << c.width;
        EXPECT_EQ(at.z, 9) << c.width;
        EXPECT_EQ(static_cast<engine::RectTransform&>(anchored.transform()).anchoredPosition, c.anchored) << c.width;
    }
}

TEST_F(Fitters, AnItemThatGoesAwayIgnoresASecondPress) {
    auto& item = engine::Object::CreateRect("Item");
    auto& away = item.Add<kitchen::GoAwayOnPointerDown>();
    away._direction = kitchen::GoAwayOnPointerDown::Direction::Right;
    auto press = PointerAt({0, 0});
    away.OnPointerDown(press);
    Wait(0.1F);
    away.OnPointerDown(press);
    Wait(0.3F);
    EXPECT_EQ(scenes().Find("Item"), nullptr) << "gone after one flight";
}

}  // namespace
}  // namespace test
