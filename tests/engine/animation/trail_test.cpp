/*
 * Loads a small scene of a camera and a white-trailed object, tweens the object sideways for half
 * a second and reads pixels from the captured picture. The picture is taken once in motion and
 * once after the trail has had time to die out.
 */
#include "engine/animation/trail_renderer.h"

#include <gmock/gmock.h>

#include "engine/animation/register.h"
#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/drawn_fixture.h"

namespace test {
namespace {

class Trails : public DrawnTest {
protected:
    void SetUp() override {
        DrawnTest::SetUp();
        engine::animation::RegisterTypes();
    }
};

TEST_F(Trails, ARibbonFollowsAMovingObjectAndFadesWhenItStops) {
    // Ten pixels a unit; the comet starts at the left edge and crosses in a second.
    Load(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
      {"name": "Comet", "components": [{"type": "Transform", "position": [-8, 0, 0]}, {"type": "TrailRenderer",
          "startWidth": 2, "endWidth": 2, "endColor": "#ffffff", "time": 0.5}]}]})");
    auto* comet = scenes().Find("Comet");
    engine::Tween(*comet).MoveX(8).Over(1).With(engine::Ease::Linear);
    world().Run(30);
    ASSERT_NEAR(comet->transform().position().x, 0, 0.3F);
    const auto moving = drawing_->Capture();
    EXPECT_EQ(At(moving, 60, 50), engine::kWhite) << "behind it";
    // Row 35 is 15 pixels, or 1.5 units, from row 50, and a ribbon two units wide reaches one unit
    // to either side.
    EXPECT_EQ(At(moving, 60, 35), engine::kBlack) << "two units wide";
    EXPECT_EQ(At(moving, 140, 50), engine::kBlack) << "not ahead of it";

    engine::StopTweens(*comet);
    // Thirty frames make the half second a point lives; one more puts the last one past it.
    world().Run(31);
    const auto still = drawing_->Capture();
    EXPECT_EQ(At(still, 98, 50), engine::kBlack) << "every point has lived its half second";
}

}  // namespace
}  // namespace test
