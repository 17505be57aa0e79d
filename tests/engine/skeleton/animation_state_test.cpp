#include <gmock/gmock.h>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "rig_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

using engine::skeleton::AnimationState;
using engine::skeleton::Skeleton;
using engine::skeleton::TrackEntry;
using ::testing::ElementsAre;

class Animating : public RigTest {
protected:
    Animating() : rig_(Rig()), skeleton_(rig_), state_(rig_) {
        state_.OnStart.Add([this](TrackEntry& e) { heard_.push_back("start " + e.animation().name); });
        state_.OnComplete.Add([this](TrackEntry& e) { heard_.push_back("complete " + e.animation().name); });
        state_.OnEnd.Add([this](TrackEntry& e) { heard_.push_back("end " + e.animation().name); });
        state_.OnEvent.Add([this](TrackEntry&, const engine::skeleton::EventData& event) {
            heard_.push_back(event.name + " " + std::to_string(event.intValue));
        });
    }

    // Moves on in frames of `step` seconds (a power of two, so that the times add up exactly).
    void Play(float seconds, float step = 1.0F / 64) {
        for (float t = 0; t + step / 2 < seconds; t += step) state_.Update(step);
    }

    // The arm's turn, relative to its setup.
    float Arm() {
        state_.Apply(skeleton_);
        return skeleton_.bones()[1].rotation - 90;
    }

    std::shared_ptr<const engine::skeleton::SkeletonData> rig_;
    Skeleton skeleton_;
    AnimationState state_;
    std::vector<std::string> heard_;
};

TEST_F(Animating, CurvesShapeTheWayBetweenKeys) {
    struct Case {
        std::string_view curve;
        float at, turn;
    };
    const Case cases[] = {
        {R"("linear")", 0.25F, 25},     {R"("stepped")", 0.9F, 0},
        {R"("InOutSine")", 0.5F, 50},   {R"("OutBack")", 0.7F, 108},  // past the next key, before settling on it
        {"[0.5, 0, 0.5, 1]", 0.5F, 50}, {"[0.5, 0, 0.5, 1]", 0.2F, 6.5F},
    };
    for (const auto& [curve, at, turn] : cases) {
        SCOPED_TRACE(std::string(curve) + " at " + std::to_string(at));
        const std::string text = R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "rotation": 90}],
            "animations": {"Go": {"bones": {"arm": {"rotation": [[0, 0, )" +
                                 std::string(curve) + R"(], [1, 100]]}}}}})";
        Write("Rig/curves.skeleton", text);
        engine::Resources::Unload();
        const auto rig = Rig("Rig/curves");
        ASSERT_TRUE(rig);
        Skeleton skeleton(rig);
        rig->FindAnimation("Go")->Apply(skeleton, at, 1);
        EXPECT_NEAR(skeleton.bones()[1].rotation - 90, turn, 1.5F);
    }
}

TEST_F(Animating, QueuedAnimationsFollowOneAnotherInOrder) {
    // As a character plays: an entrance, then from its completion an idle that queues a move and a looping idle.
    auto enter = state_.SetAnimation(0, "Hold", false);
    enter->onComplete = [this](TrackEntry&) {
        state_.SetAnimation(0, "Wave", false);
        state_.AddAnimation(0, "Turn", false);
        state_.AddAnimation(0, "Hold", true, 0.5F);
    };
    Play(1);
    EXPECT_THAT(heard_, ElementsAre("start Hold", "complete Hold"));
    heard_.clear();
    Play(0.5F);  // 1.5 s: Wave done; Turn begins, fading in over a quarter of a second
    EXPECT_THAT(heard_, ElementsAre("start Wave", "end Hold", "complete Wave", "start Turn", "Step 3"));
    heard_.clear();
    Play(2);  // 3.5 s: Turn completes at 2.5; Hold starts half a second later
    EXPECT_THAT(heard_, ElementsAre("end Wave", "Step 7", "complete Turn", "start Hold", "end Turn"));
    EXPECT_EQ(state_.GetCurrent(0)->animation().name, "Hold");
    EXPECT_TRUE(state_.GetCurrent(0)->loop);
}

TEST_F(Animating, ReplacingCrossFadesOverTheMixDuration) {
    state_.SetAnimation(0, "Turn", false);
    Play(1);
    EXPECT_NEAR(Arm(), 90, 0.01F);
    state_.SetAnimation(0, "Wave", false);  // Turn to Wave mixes over 0.5 s
    Play(0.25F);
    EXPECT_NEAR(Arm(), (90 + 30) / 2.0F, 1) << "half way from Turn's end to Wave's peak";
    Play(0.25F);
    EXPECT_NEAR(Arm(), 0, 0.01F) << "Wave alone";
    EXPECT_EQ(std::count(heard_.begin(), heard_.end(), "end Turn"), 1);

    heard_.clear();
    state_.SetAnimation(0, "Hold", false);  // no mix given, and no default: at once
    Play(1.0F / 64);
    EXPECT_NEAR(Arm(), 0, 0.01F);
    EXPECT_THAT(heard_, ElementsAre("start Hold", "end Wave"));

    // The empty animation fades a track back to the setup pose.
    state_.SetAnimation(0, "Turn", false);
    Play(1);
    state_.SetEmptyAnimation(0, 0.5F);
    Play(0.25F);
    EXPECT_NEAR(Arm(), 45, 1) << "half way back from Turn's end";
    Play(0.25F);
    EXPECT_NEAR(Arm(), 0, 0.01F);
}

TEST_F(Animating, EventsFireOnceEachLoopHoweverTimeIsCut) {
    for (const float step : {1.0F / 64, 0.5F, 2.75F}) {
        SCOPED_TRACE(step);
        heard_.clear();
        state_.SetAnimation(0, "Turn", true);
        Play(2.75F, step);
        EXPECT_EQ(std::count(heard_.begin(), heard_.end(), "Step 3"), 3) << "at 0, 1 and 2 s";
        EXPECT_EQ(std::count(heard_.begin(), heard_.end(), "Step 7"), 3) << "at 0.5, 1.5 and 2.5 s";
        EXPECT_EQ(std::count(heard_.begin(), heard_.end(), "complete Turn"), 2);
        state_.ClearTracks();
    }
    // Played once, an animation raises nothing more once it is done.
    heard_.clear();
    state_.SetAnimation(0, "Turn", false);
    Play(3);
    EXPECT_THAT(heard_, ElementsAre("start Turn", "Step 3", "Step 7", "complete Turn"));
}

TEST_F(Animating, SlotKeysChangePicturesColoursAndOrderUntilTheAnimationIsLeft) {
    state_.SetAnimation(0, "Swap", false);
    Play(0.25F);
    state_.Apply(skeleton_);
    EXPECT_EQ(skeleton_.slots()[0].attachment, "body");
    EXPECT_NEAR(skeleton_.slots()[1].color.a, 0.75F, 0.01F);
    EXPECT_THAT(skeleton_.drawOrder(), ElementsAre(0, 1));
    Play(0.5F);
    state_.Apply(skeleton_);
    EXPECT_EQ(skeleton_.slots()[0].attachment, "");
    EXPECT_THAT(skeleton_.drawOrder(), ElementsAre(1, 0));
    ASSERT_EQ(skeleton_.Quads().size(), 1U) << "only the front picture shows";

    // Once another animation has taken over, the setup pose is back.
    state_.SetAnimation(0, "Hold", false);
    Play(1.0F / 64);
    state_.Apply(skeleton_);
    EXPECT_EQ(skeleton_.slots()[0].attachment, "body");
    EXPECT_EQ(skeleton_.slots()[1].color.a, 1);
    EXPECT_THAT(skeleton_.drawOrder(), ElementsAre(0, 1));
}

TEST_F(Animating, AnUnknownAnimationIsAnErrorAndChangesNothing) {
    state_.SetAnimation(0, "Turn", true);
    ExpectError("no animation [Dance]");
    EXPECT_FALSE(state_.SetAnimation(0, "Dance", true));
    EXPECT_EQ(state_.GetCurrent(0)->animation().name, "Turn");
}

}  // namespace
}  // namespace test
