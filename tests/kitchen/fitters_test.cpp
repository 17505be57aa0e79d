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
