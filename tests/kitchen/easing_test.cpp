/*
 * Checks the easing curves by value, then tweens run by the world's frames. A tween comes from a
 * pool through Get, takes its first step inside Play, reports values and completion through
 * callbacks, and returns to the pool when it finishes or is replaced. UniqueRoutine holds one
 * running tween and ends it when another takes its place.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "kitchen/easing/easing_functions.h"
#include "kitchen/easing/tween.h"
#include "kitchen_fixture.h"

namespace test {
namespace {

using SimpleEasing::EasingFunctions;
using SimpleEasing::EasingTypes;
using SimpleEasing::Tween;
using SimpleEasing::TweenRepeat;
using SimpleEasing::TweenSettings;
using SimpleEasing::UniqueRoutine;

class Easing : public KitchenTest {
protected:
    // Linear easing makes a value proportional to elapsed time, so the expected numbers follow
    // from the frame count.
    static TweenSettings Linear(float seconds, TweenRepeat repeat = TweenRepeat::Once) {
        TweenSettings settings;
        settings.easing = EasingTypes::Linear;
        settings.animationLength = seconds;
        settings.animationRepeat = repeat;
        return settings;
    }
};

TEST_F(Easing, EveryCurveRunsFromStartToEndAndClampsItsProgress) {
    for (const auto& [name, type] : EnumNames(EasingTypes{})) {
        EXPECT_FLOAT_EQ(EasingFunctions::Ease(type, 2, 6, 0), 2) << name;
        EXPECT_FLOAT_EQ(EasingFunctions::Ease(type, 2, 6, 1), 6) << name;
        EXPECT_FLOAT_EQ(EasingFunctions::Ease(type, 2, 6, 7), 6) << name << " clamps";
    }
    // Halfway, the quadratic gives 1 - 0.5 * 0.5, which is 0.75, and the cubic below gives 8 *
    // 0.125, which is 1.
    EXPECT_FLOAT_EQ(EasingFunctions::Ease(EasingTypes::QuadraticOut, 0, 1, 0.5F), 0.75F);
    EXPECT_FLOAT_EQ(EasingFunctions::Ease(EasingTypes::CubicIn, 0, 8, 0.5F), 1);
    EXPECT_THROW(EasingFunctions::Function(static_cast<EasingTypes>(31)), std::out_of_range);
}

TEST_F(Easing, AFloatTweenStepsInsidePlayAndEndsExactlyOnItsTarget) {
    std::vector<float> values;
    int completed = 0;
    auto tween = Tween::Get([&](float value) { values.push_back(value); }, 0, 1, Linear(0.5F), [&] { ++completed; });
    tween->Play();
    ASSERT_EQ(values.size(), 1U) << "the first step runs within Play";
    // One frame of 1/60 second out of 0.5 seconds is about 0.033.
    EXPECT_NEAR(values[0], 1.0F / 60 / 0.5F, 1e-4F);
    world().Run(40);
    EXPECT_EQ(values.back(), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tween->pooled);
    // The held pointer and the new tween are the same object, so a pointer kept past completion
    // may refer to somebody else's tween.
    auto again = Tween::Get([](float) {}, 0, 1, Linear(1));
    EXPECT_EQ(again, tween) << "a finished tween is handed out again";
    EXPECT_FALSE(again->pooled);
}

TEST_F(Easing, APingPongTweenGoesBackAndForthAndCanBeStopped) {
    float value = -1;
    int runs = 0;
    auto tween = Tween::Get([&](float v) { value = v; }, 0, 10, Linear(0.25F, TweenRepeat::PingPong), [&] { ++runs; });
    tween->Play();
    // A quarter-second leg takes 15 frames, so 16 frames pass the top and 17 more pass the bottom;
    // completion is counted at both turns.
    world().Run(16);
    EXPECT_EQ(runs, 1);
    EXPECT_GT(value, 5) << "at the top, or just turned";
    world().Run(17);
    EXPECT_EQ(runs, 2);
    EXPECT_LT(value, 2) << "back near the start, and rising again";
    tween->Stop();
    const int stoppedAfter = runs;
    world().Run(60);
    EXPECT_EQ(runs, stoppedAfter) << "stopping a repeating tween ends its repeats";
}

TEST_F(Easing, AUniqueRoutineReplacesItsTweenWithoutCompletingTheOld) {
    UniqueRoutine holder;
    int firstDone = 0;
    int secondDone = 0;
    engine::Vec2 last{};
    auto first = Tween::Get([&](engine::Vec2 v) { last = v; }, {0, 0}, {1, 1}, Linear(1), [&] { ++firstDone; });
    first->Play();
    holder.ReplaceOrStartTween(first);
    world().Run(10);
    auto second = Tween::Get([&](engine::Vec2 v) { last = v; }, last, {0, 2}, Linear(0.2F), [&] { ++secondDone; });
    second->Play();
    holder.ReplaceOrStartTween(second);
    EXPECT_TRUE(first->pooled) << "the old tween went back to the pool";
    // Sixty more frames would also have finished the first one-second tween, so its count of 0
    // shows that it was stopped.
    world().Run(60);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(last, engine::Vec2(0, 2));
    EXPECT_EQ(holder.currentTween(), nullptr) << "a completed tween is forgotten";
}

}  // namespace
}  // namespace test
