/*
 * Drives tweens on one box frame by frame and compares its transform, its Glass component and
 * completion counts with values worked out by hand. A frame is 1/60 s, so a tween of the default
 * one second takes 60 frames and a frame count divided by 60 gives the progress. Most cases use a
 * linear ease so that the expected value is plain proportion. Settings are chained on the
 * temporary that Tween returns, and the tween goes on running after that temporary is gone; a kept
 * handle is for asking, completing or killing. Exact comparisons are kept mostly for end points,
 * since values along the way carry rounding.
 */
#include "engine/animation/tween.h"

#include <gmock/gmock.h>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "glass.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using engine::Ease;
using engine::Evaluate;
using engine::LoopMode;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

// Slack for values along the way, which gather float error over the frames; it is absolute, so it
// suits numbers up to a few hundred.
constexpr float kNear = 1e-4F;

class Tweens : public WorldTest {
protected:
    // Glass is registered before a test looks up its methods by name, as in "OnFill". The box and
    // its Glass are held by plain pointers and belong to the world, so a test that destroys the
    // box must not touch either afterwards.
    Tweens() {
        Glass::Register();
        box = &engine::Object::Create("Box");
        glass = &box->Add<Glass>();
    }
    float X() const { return box->transform().localPosition().x; }
    float Y() const { return box->transform().localPosition().y; }
    // Keeps y but sets z to zero, so it suits tests that move in the plane.
    void SetX(float x) const { box->transform().SetLocalPosition(Vec3(x, Y(), 0)); }
    /// Frames of 1/60 s.
    void Frames(int count) { world().Run(count); }

    engine::Object* box = nullptr;
    Glass* glass = nullptr;
    int done = 0;
};

TEST_F(Tweens, DefaultToOneSecondOfEaseOutExpoAndCompleteOnTheLastFrame) {
    Tween(*box).MoveLocalX(100).Then([this] { ++done; });
    Frames(30);
    // Thirty of 60 frames is a progress of 0.5, which goes through the ease before it scales the
    // distance.
    EXPECT_NEAR(X(), 100 * Evaluate(Ease::OutExpo, 0.5F), kNear);
    Frames(29);
    EXPECT_EQ(done, 0);
    // At frame 59 the curve is still about 0.1 short of 100, so this tells a finished tween from
    // one that is nearly there.
    EXPECT_LT(X(), 100);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(X(), 100);
    Frames(10);
    EXPECT_EQ(done, 1) << "completes once";
}

TEST_F(Tweens, ChainedSettingsShapeTheTween) {
    // The delay comes on top of the duration: 15 frames of waiting and then 30 of movement. Frame
    // 30 is therefore halfway, at -42.5, and frame 45 is the end.
    Tween(*box).MoveLocalY(-85).Over(0.5F).With(Ease::Linear).Delay(0.25F);
    Frames(15);
    EXPECT_EQ(Y(), 0) << "still waiting";
    Frames(15);
    EXPECT_NEAR(Y(), -42.5F, kNear);
    Frames(15);
    EXPECT_EQ(Y(), -85);
}

// The end points must be exact for each curve, because tweens are expected to land on their target
// without rounding. Progress below zero is held at zero, even for curves that overshoot inside the
// range.
TEST_F(Tweens, EaseCurvesRunFromZeroToOneThroughKnownPoints) {
    for (const auto& [name, ease] : EnumNames(Ease{})) {
        EXPECT_EQ(Evaluate(ease, 0), 0) << name;
        EXPECT_EQ(Evaluate(ease, 1), 1) << name;
        EXPECT_EQ(Evaluate(ease, -1), 0) << name << " clamps";
    }
    // Points that follow from the usual formulas. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625;
    // OutSine at a third is the sine of 30 degrees; OutBounce first touches 1 at 1/2.75; InBounce
    // at 0.5 is 1 - OutBounce(0.5) = 1 - 0.765625.
    const struct {
        Ease ease;
        float t, value;
    } points[] = {
        {Ease::Linear, 0.3F, 0.3F},        {Ease::InQuad, 0.5F, 0.25F},        {Ease::OutQuad, 0.5F, 0.75F},
        {Ease::InCubic, 0.5F, 0.125F},     {Ease::InOutCubic, 0.25F, 0.0625F}, {Ease::InOutQuint, 0.5F, 0.5F},
        {Ease::OutExpo, 0.1F, 0.5F},       {Ease::InOutSine, 0.5F, 0.5F},      {Ease::OutBounce, 1 / 2.75F, 1},
        {Ease::InBounce, 0.5F, 0.234375F}, {Ease::InOutCirc, 0.5F, 0.5F},      {Ease::OutSine, 1.0F / 3, 0.5F},
    };
    for (const auto& point : points) {
        EXPECT_NEAR(Evaluate(point.ease, point.t), point.value, kNear) << engine::EnumName(point.ease);
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.2F), 0) << "back curves overshoot";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8F), 1);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1F), 1);
}

TEST_F(Tweens, ADelayedTweenReadsItsStartWhenTheDelayEnds) {
    Tween(*box).MoveLocalX(100).Delay(0.5F).With(Ease::Linear);
    Frames(10);
    // Moved during the 30-frame delay. The tween takes 50 as its start, so half its run gives 50 +
    // (100 - 50) / 2 = 75; a start read when it was built would have given 50.
    SetX(50);
    Frames(20);
    EXPECT_EQ(X(), 50) << "begins at its start value";
    Frames(30);
    EXPECT_NEAR(X(), 75, kNear);
}

TEST_F(Tweens, BeginningReplacesARunningTweenOfTheSameKindOnly) {
    int first_done = 0;
    auto first = Tween(*box).MoveLocalX(100).With(Ease::Linear).Then([&] { ++first_done; });
    auto rise = Tween(*box).MoveLocalY(60).With(Ease::Linear);
    auto other = Tween(engine::Object::Create("Other")).MoveLocalX(10);
    // Same object and same axis as the first tween, but due to begin at frame 30. The first has
    // then brought x to 50, and the second goes from there to -100 in the 60 frames up to frame
    // 90.
    auto second = Tween(*box).MoveLocalX(-100).Delay(0.5F).With(Ease::Linear);
    Frames(15);
    EXPECT_TRUE(first.IsRunning()) << "a built tween replaces nothing before it begins";
    EXPECT_NEAR(X(), 25, kNear);
    Frames(15);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(rise.IsRunning()) << "another axis is another kind";
    EXPECT_TRUE(other.IsRunning()) << "another object's tweens are left alone";
    Frames(60);
    EXPECT_EQ(first_done, 0) << "a replaced tween does not complete";
    EXPECT_EQ(X(), -100);
    EXPECT_EQ(Y(), 60);
}

TEST_F(Tweens, AFromTweenJumpsAtOnce) {
    SetX(10);
    // From swaps the ends: the given value becomes the start and the present one, 10, the target.
    // The jump to 100 happens while the call is made, so the object is not drawn at its old place
    // for a frame. Halfway back is 55.
    Tween(*box).MoveLocalX(100).From().With(Ease::Linear);
    EXPECT_EQ(X(), 100) << "before any frame";
    Frames(30);
    EXPECT_NEAR(X(), 55, kNear);
    Frames(30);
    EXPECT_EQ(X(), 10);

    // With a value given to From, the target stays 40 and the start is -20. After 60 frames of
    // delay, 30 more reach the middle, 10.
    Tween(*box).MoveLocalX(40).From(-20).Delay(1).With(Ease::Linear);
    EXPECT_EQ(X(), -20);
    Frames(60);
    EXPECT_EQ(X(), -20) << "holds its start through the delay";
    Frames(30);
    EXPECT_NEAR(X(), 10, kNear);

    box->transform().SetLocalScale(Vec3(2));
    // The offset is added to the present scale, 2 + 0.5, and the tween returns to 2. Zero duration
    // does not skip the jump; the return waits for the next frame.
    Tween(*box).Scale(Vec3(0.5F)).Relative().From().Over(0);
    EXPECT_EQ(box->transform().localScale(), Vec3(2.5F)) << "a relative from starts at an offset from now";
    Frames(1);
    EXPECT_EQ(box->transform().localScale(), Vec3(2));
}

TEST_F(Tweens, SpeedSetsTheDurationWhenTheTweenBegins) {
    // The duration is distance over speed: 200 units at 100 a second is 2 s, or 120 frames. The
    // completion must therefore be absent at frame 119 and there at frame 120.
    Tween(*box).MoveLocal(Vec2(0, -200)).Relative().AtSpeed(100).With(Ease::Linear).Then([this] { ++done; });
    Frames(60);
    EXPECT_NEAR(Y(), -100, kNear);
    Frames(59);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(Y(), -200, kNear);

    // The box has not been turned, so the distance is zero and so is the duration, whatever the
    // speed.
    Tween(*box).RotateZ(0).AtSpeed(125).Then([this] { ++done; });
    Frames(1);
    EXPECT_EQ(done, 2) << "zero distance completes when it begins";
    Tween(*box).Fade(0.3F).Over(0).Then([this] { ++done; });
    Frames(1);
    EXPECT_EQ(done, 3) << "so does zero time";
}

TEST_F(Tweens, DeathWithTheObjectSkipsTheCompletion) {
    auto handle = Tween(*box).MoveLocalX(100).Then([this] { ++done; });
    // This callback counts into done as well. The delay keeps it quiet in the ten frames before
    // the box dies, so a count other than 0 means something ran that should not have.
    auto value = Tween(*box).Value(0.0F, 1.0F, [this](float) { ++done; }).Delay(2);
    Frames(10);
    engine::Destroy(*box);
    Frames(100);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(value.IsRunning());
    // Handles may outlive their tween: both calls must do nothing, and Complete must not fire the
    // completion late.
    handle.Complete();
    handle.Kill();
    EXPECT_EQ(done, 0) << "a dead tween ignores its handle";
}

// Ninety frames is one and a half cycles. Restart is then halfway again at 50, Yoyo is halfway
// back at 50, and Incremental has added half a cycle to the first 100. An even number of Yoyo
// cycles ends at the start, an odd number at the target.
TEST_F(Tweens, LoopsRestartGoBackAndForthOrAddUp) {
    const struct {
        LoopMode mode;
        int cycles;
        float at_one_and_a_half, at_end;
    } cases[] = {
        {LoopMode::Restart, 2, 50, 100},
        {LoopMode::Yoyo, 2, 50, 0},
        {LoopMode::Yoyo, 3, 50, 100},
        {LoopMode::Incremental, 2, 150, 200},
    };
    for (const auto& loop : cases) {
        // Each case needs x back at 0, because the one before leaves it at its own end value.
        SetX(0);
        int completions = 0;
        Tween(*box).MoveLocalX(100).With(Ease::Linear).Loop(loop.cycles, loop.mode).Then([&] { ++completions; });
        Frames(90);
        EXPECT_NEAR(X(), loop.at_one_and_a_half, kNear) << EnumName(loop.mode) << " " << loop.cycles;
        // The rest of the run: 30 frames for two cycles, 90 for three. The completion belongs to
        // the whole loop, not to a cycle, so it is counted once.
        Frames(60 * loop.cycles - 90);
        EXPECT_NEAR(X(), loop.at_end, kNear) << EnumName(loop.mode) << " " << loop.cycles;
        EXPECT_EQ(completions, 1);
    }
    SetX(0);
    // A cycle count of -1 loops without end. The 600 frames are about a hundred cycles of 6
    // frames, none of which may call the completion, and neither may the kill.
    auto forever = Tween(*box).MoveLocalX(10).Over(0.1F).Loop(-1, LoopMode::Yoyo).Then([this] { ++done; });
    Frames(600);
    EXPECT_TRUE(forever.IsRunning());
    forever.Kill();
    Frames(1);
    EXPECT_EQ(done, 0);
}

TEST_F(Tweens, CompleteKillAndStopEveryTweenOfAnObject) {
    auto handle = Tween(*box).MoveLocalX(100).Delay(5).Then([this] { ++done; });
    SetX(20);
    // Complete does not wait for the delay: it goes straight to the target and calls the
    // completion before it returns.
    handle.Complete();
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(done, 1);
    handle.Complete();
    EXPECT_EQ(done, 1) << "completes once";

    Tween(*box).MoveLocalX(0).With(Ease::Linear).Then([this] { ++done; }).Kill();
    Frames(30);
    EXPECT_EQ(X(), 100) << "a killed tween stops where it is";

    Tween(*box).MoveLocalX(0).Then([this] { ++done; });
    Tween(*box).Scale(3).Then([this] { ++done; });
    EXPECT_TRUE(engine::IsTweening(*box));
    Frames(5);
    // Without the second argument the tweens are dropped where they are, so done stays at 1. The
    // move and the scale are of different kinds and were both running.
    engine::StopTweens(*box);
    EXPECT_FALSE(engine::IsTweening(*box));
    Frames(60);
    EXPECT_EQ(done, 1);

    Tween(*box).MoveLocalX(7).Then([this] { ++done; });
    Tween(*box).Fade(0.5F).Delay(3).Then([this] { ++done; });
    // With true, the tweens jump to their targets and complete, including the fade that is still
    // in its delay.
    engine::StopTweens(*box, true);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(X(), 7);
    EXPECT_EQ(glass->CurrentAlpha(), 0.5F);
}

TEST_F(Tweens, ValueTweensReportEachValue) {
    std::vector<float> values;
    // Three frames give three reports, at progress 1/3, 2/3 and 1. The start value 2 is not
    // reported by itself; the first report is 2 + 2/3.
    Tween(*box).Value(2.0F, 4.0F, [&](float v) { values.push_back(v); }).Over(3.0F / 60).With(Ease::Linear);
    Frames(5);
    ASSERT_EQ(values.size(), 3U);
    EXPECT_NEAR(values[0], 2 + 2.0F / 3, kNear);
    EXPECT_EQ(values[2], 4);

    Tween(*box).Value(0.25F, 0.75F, *glass, "OnFill").Over(1).With(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(glass->fills.back(), 0.5F, kNear);
    Frames(30);
    EXPECT_EQ(glass->fills.back(), 0.75F);

    Vec3 last{};
    // The Vec3 tween and the Color tween run side by side on one object and both reach their ends,
    // though they differ in length.
    Tween(*box).Value(Vec3(0), Vec3(1, 2, 3), [&](Vec3 v) { last = v; }).Over(0.5F);
    engine::Color shade{};
    Tween(*box).Value(engine::kBlack, engine::kWhite, [&](engine::Color c) { shade = c; });
    Frames(60);
    EXPECT_EQ(last, Vec3(1, 2, 3));
    EXPECT_EQ(shade, engine::kWhite);

    // A method that is missing, or that does not take the value's type, logs an error and gives a
    // tween that is not running, so the caller gets no exception. The expected message is
    // announced before the call that logs it.
    ExpectError("no [OnMissing] on [Glass]");
    EXPECT_FALSE(Tween(*box).Value(0.0F, 1.0F, *glass, "OnMissing").IsRunning());
    ExpectError("no [Ring] on [Glass]");
    EXPECT_FALSE(Tween(*box).Value(0.0F, 1.0F, *glass, "Ring").IsRunning()) << "Ring takes no float";
}

TEST_F(Tweens, FadeAndTintDriveTheFirstFadableComponent) {
    glass->tint = {1, 0, 0, 1};
    // Fade changes alpha and leaves red, green and blue alone, as the final colour shows. The tint
    // below moves all four channels, so green is halfway to 1 after 30 of 60 frames.
    Tween(*box).Fade(0).With(Ease::Linear).Over(0.5F);
    Frames(15);
    EXPECT_NEAR(glass->CurrentAlpha(), 0.5F, kNear);
    Frames(15);
    EXPECT_EQ(glass->tint, (engine::Color{1, 0, 0, 0}));
    Tween(*box).Tint(engine::kWhite).With(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(glass->tint.g, 0.5F, kNear);

    auto& bare = engine::Object::Create("Bare");
    Tween(bare).Fade(0).Then([this] { ++done; });
    Frames(60);
    EXPECT_EQ(done, 1) << "with nothing to fade the tween still runs its course";
}

TEST_F(Tweens, PunchAndShakeSwingAboutTheStartAndEndOnIt) {
    box->transform().SetLocalScale(Vec3(1));
    Tween(*box).PunchScale(Vec3(-0.2F)).Then([this] { ++done; });
    float smallest = 1;
    // Watches 59 frames for the deepest point of the swing and leaves the 60th for the exact
    // return. A punch of -0.2 on a scale of 1 has to take it below 0.9 on the way.
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        smallest = std::min(smallest, box->transform().localScale().x);
    }
    EXPECT_LT(smallest, 0.9F);
    Frames(1);
    EXPECT_EQ(box->transform().localScale(), Vec3(1));
    EXPECT_EQ(done, 1);

    SetX(5);
    // The strength bounds the offset on either side, so x stays within 5 - 20 and 5 + 20. The 30th
    // frame must put back exactly 5, or repeated shakes would make the object drift.
    Tween(*box).ShakePosition(Vec3(20, 0, 0)).Over(0.5F);
    bool moved = false;
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        moved = moved || X() != 5;
        EXPECT_LE(std::abs(X() - 5), 20);
    }
    EXPECT_TRUE(moved);
    Frames(1);
    EXPECT_EQ(X(), 5);
}

TEST_F(Tweens, WorldAndAnchoredMovesUseTheirSpaces) {
    auto& parent = engine::Object::Create("Parent");
    parent.transform().SetLocalPosition(Vec3(100, 0, 0));
    box->SetParent(&parent);
    // Set after the parenting, so the box starts at local 0, which is world 100. Reaching world 50
    // then needs a local x of 50 - 100 = -50.
    SetX(0);
    Tween(*box).MoveX(50).Over(0);
    Frames(1);
    EXPECT_EQ(X(), -50);
    EXPECT_EQ(box->transform().position().x, 50);

    auto& panel = engine::Object::CreateRect("Panel");
    auto& rect = static_cast<engine::RectTransform&>(panel.transform());
    Tween(panel).MoveAnchoredY(30).Over(0.5F).With(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(rect.anchoredPosition.y, 15, kNear);
    // The box has a plain transform without an anchored position. The mistake is reported when the
    // tween is built, not at a later frame.
    EXPECT_THROW(Tween(*box).MoveAnchored(Vec2(1, 1)), std::logic_error);
}

TEST_F(Tweens, CompletionsCanCallNamedMethodsAndStartTheNextTween) {
    // Then can be given more than once, and the completions all run. The last one starts a new
    // tween on the same object from inside the completion, so finishing a tween must leave room
    // for adding another.
    Tween(*box).Rotate(Vec3(0, 0, 90)).Over(0.1F).Then(*glass, "Note", 7).Then([this] {
        Tween(*box).RotateZ(0).Over(0.1F).Then(*glass, "Ring");
    });
    Frames(6);
    EXPECT_THAT(glass->notes, ::testing::ElementsAre(7));
    EXPECT_EQ(box->transform().localEulerAngles().z, 90);
    // The second rotation lasts 6 frames; the seventh is spare for one that begins within a
    // completion.
    Frames(7);
    EXPECT_EQ(glass->rings, 1);
    EXPECT_EQ(box->transform().localEulerAngles().z, 0);
}

}  // namespace
}  // namespace test
