/*
 * Two tests run the animation helpers in a live world and read the animated values between frames.
 */
#include "kitchen/animation/animation_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "kitchen_fixture.h"

namespace test {
namespace {

using kitchen::AnimationUtils;

TEST_F(KitchenTest, AShakeSwingsAndEndsExactlyWhereItStarted) {
    auto& box = engine::Object::CreateRect("Box");
    box.Add<engine::ui::CanvasGroup>();
    box.transform().SetLocalPosition(engine::Vec3(40, 10, 0));
    AnimationUtils::AnimateShake(box, 6, 20);
    float furthest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        world().Step();
        // Distance from the starting x of 40, so a swing to either side counts.
        furthest = std::max(furthest, std::abs(box.transform().localPosition().x - 40));
    }
    EXPECT_GT(furthest, 10) << "it swings";
    Wait(0.5F);
    // The whole vector is compared, so an offset left on y or z fails too.
    EXPECT_EQ(box.transform().localPosition(), engine::Vec3(40, 10, 0));
}

TEST_F(KitchenTest, AGroupFadeStartsAtOnceAndReportsEachValueToTheGroup) {
    auto& panel = engine::Object::CreateRect("Panel");
    auto& group = panel.Add<engine::ui::CanvasGroup>();
    auto& fader = panel.Add<kitchen::CanvasGroupTween>();
    // The 0.5-second fade and the 0.2-second delay total 0.7 seconds, so the checks at 0.6 and 0.8
    // seconds fall just inside and just past the end.
    AnimationUtils::AnimateFade(fader, 0, 1, 0.5F, 0.2F);
    EXPECT_EQ(group.alpha, 0) << "no old alpha shows during the delay";
    Wait(0.6F);
    EXPECT_GT(group.alpha, 0);
    EXPECT_LT(group.alpha, 1);
    Wait(0.2F);
    EXPECT_EQ(group.alpha, 1);
}

}  // namespace
}  // namespace test
