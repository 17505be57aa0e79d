/*
 * Plays one button controller on a scene object and reads back its state, its x position and the
 * rings its clip events cause. Parameters are set between frames, and transitions are taken when
 * the world steps, while Play picks a state by name. The step that takes a transition leaves the
 * new clip at time 0, so the frame counts below begin with the frame after it. The last test also
 * parses a faulty controller directly and counts the transitions that are left.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include "engine/animation/register.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/register.h"
#include "glass.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using engine::Animator;
using engine::animation::Controller;

constexpr float kNear = 1e-3F;

// A button that hides, comes in, idles with a ring in the middle of each loop, and leaves.
constexpr std::string_view kButton = R"({
  "parameters": {"Appear": "trigger", "Disappear": "trigger", "Left": "trigger", "Pressed": "bool",
                 "Stage": "int", "Speed": {"float": 1}},
  "default": "hidden",
  "states": [
    {"name": "appear", "clip": "Anim/appear", "speedParameter": "Speed"},
    {"name": "hidden", "clip": "Anim/hidden"},
    {"name": "idle", "clip": "Anim/idle"},
    {"name": "skip_disappear", "clip": "Anim/gone"},
    {"name": "left", "clip": "Anim/left"}],
  "transitions": [
    {"from": "hidden", "to": "appear", "when": [["Appear"]]},
    {"from": "appear", "to": "idle", "exitTime": 1},
    {"from": "idle", "to": "hidden", "exitTime": 0.5, "when": [["Stage", ">", 2], ["Pressed", true]]},
    {"to": "skip_disappear", "when": [["Disappear"]]},
    {"to": "left", "when": [["Left"]], "duration": 0.5}]})";

// The clips spread x out so that it helps show which one is applied and how far a blend has come:
// hidden 0, appear 0 to 100, idle 100, gone -50, left -100.
class Animators : public WorldTest {
protected:
    Animators() {
        // Types are registered before the scene loads, because the scene names its components as
        // text.
        engine::ui::RegisterTypes();
        engine::animation::RegisterTypes();
        Glass::Register();
        Write("Anim/hidden.clip", R"({"length": 0.5, "curves": [{"property": "position.x", "keys": [[0, 0]]}]})");
        Write("Anim/appear.clip", R"({"curves": [{"property": "position.x", "keys": [[0, 0], [1, 100]]}]})");
        Write("Anim/idle.clip", R"({"length": 1, "wrap": "loop",
            "curves": [{"property": "position.x", "keys": [[0, 100]]}],
            "events": [{"time": 0.5, "method": "Ring"}]})");
        Write("Anim/gone.clip", R"({"length": 0.5, "curves": [{"property": "position.x", "keys": [[0, -50]]}]})");
        Write("Anim/left.clip", R"({"length": 1, "curves": [{"property": "position.x", "keys": [[0, -100]]}]})");
        Write("Anim/button.controller", kButton);
        SetScenes({{"Kitchen", R"({"objects": [{"name": "Next", "components": [{"type": "Glass"},
            {"type": "Animator", "controller": "Anim/button"}]}]})"}});
        scenes().Load("Kitchen");
        world().Step();
        button = scenes().active().Root("Next");
        animator = button->Get<Animator>();
        glass = button->Get<Glass>();
    }

    float X() const { return button->transform().localPosition().x; }

    engine::Object* button = nullptr;
    Animator* animator = nullptr;
    Glass* glass = nullptr;
};

TEST_F(Animators, TriggersMoveOnceAndAreConsumed) {
    EXPECT_TRUE(animator->IsInState("hidden"));
    animator->SetTrigger("Appear");
    world().Step();
    EXPECT_EQ(animator->currentStateName(), "appear");
    world().Run(30);
    EXPECT_NEAR(X(), 50, kNear);

    // This transition has no "from", so it can be taken from appear as well.
    animator->SetTrigger("Disappear");
    world().Step();
    EXPECT_TRUE(animator->IsInState("skip_disappear"));
    // If the trigger were still set, the next step would go to skip_disappear again instead of
    // staying in idle.
    animator->Play("idle");
    world().Step();
    EXPECT_TRUE(animator->IsInState("idle")) << "the trigger was used up";

    animator->SetTrigger("Appear");  // nothing leaves idle on it: it waits
    world().Run(5);
    animator->Play("hidden");
    world().Step();
    EXPECT_TRUE(animator->IsInState("appear")) << "a trigger stays set until a transition takes it";

    animator->Play("hidden");
    animator->SetTrigger("Appear");
    animator->ResetTrigger("Appear");
    world().Step();
    EXPECT_TRUE(animator->IsInState("hidden"));
}

TEST_F(Animators, ExitTimesWaitForTheClipAndForEachLoop) {
    animator->SetFloat("Speed", 2);
    animator->SetTrigger("Appear");
    // One frame takes the transition and 29 play at double speed: 29 * 2 / 60 = 0.967, just short
    // of the exit at 1. The next frame reaches 1.
    world().Run(30);
    EXPECT_EQ(animator->currentStateName(), "appear");
    world().Step();
    EXPECT_TRUE(animator->IsInState("idle")) << "twice as fast, the clip ends after half a second";
    EXPECT_EQ(X(), 100);

    world().Run(36);  // 0.6 of the loop, past the half without the conditions
    EXPECT_EQ(glass->rings, 1) << "the idle clip's event fires in its state";
    animator->SetInteger("Stage", 3);
    world().Run(5);
    EXPECT_TRUE(animator->IsInState("idle")) << "one condition of two holds";
    animator->SetBool("Pressed", true);
    // 36 + 5 + 46 frames make 87, and 87 / 60 = 1.45: normalized time counts on past whole loops.
    // The exit at 0.5 comes round again at 1.5, three frames later.
    world().Run(46);
    EXPECT_TRUE(animator->IsInState("idle")) << "waits for the half of the next loop";
    EXPECT_NEAR(animator->normalizedTime(), 1.45F, 0.01F);
    world().Run(3);
    EXPECT_TRUE(animator->IsInState("hidden"));
    // The second ring falls at 1.5 too, and still counts in the frame that leaves the state.
    EXPECT_EQ(glass->rings, 2);
}

TEST_F(Animators, ACrossfadeBlendsTheTwoStates) {
    animator->Play("idle");
    world().Step();
    animator->SetTrigger("Left");
    world().Step();
    // The target is the current state from the first frame of the blend, not from its end.
    EXPECT_TRUE(animator->IsInState("left"));
    EXPECT_TRUE(animator->IsInTransition());
    // 15 frames are 0.25 s of the 0.5 s blend, so both clips weigh half.
    world().Run(15);
    EXPECT_NEAR(X(), 0, 1) << "halfway from 100 to -100";
    world().Run(15);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(X(), -100);
}

TEST_F(Animators, WrongNamesAreErrors) {
    // Pressed exists but is a bool, and SetTrigger asks for a trigger, so a known name alone is
    // not enough.
    ExpectError("Animator on [Next] has no trigger parameter [Pressed]");
    animator->SetTrigger("Pressed");
    ExpectError("Animator on [Next] has no state [nowhere]");
    animator->Play("nowhere");
    EXPECT_TRUE(animator->IsInState("hidden"));

    ExpectError("controller [Anim/bad] states[1]: missing or broken clip [Anim/none]");
    ExpectError("controller [Anim/bad] transitions[0].when[0]: no parameter [Go]");
    ExpectError("controller [Anim/bad] transitions[1].when[0]: a condition on [Up] does not fit its kind");
    const auto bad = Controller::Parse("Anim/bad", R"({"parameters": {"Up": "bool"},
        "states": [{"name": "a"}, {"name": "b", "clip": "Anim/none"}],
        "transitions": [{"from": "a", "to": "b", "when": [["Go"]]}, {"to": "a", "when": [["Up", ">", 1]]},
                        {"from": "b", "to": "a", "when": [["Up", false]]}]})");
    ASSERT_TRUE(bad);
    // Both faulty transitions are dropped. The one from b stays, since b is still a state although
    // its clip is missing.
    EXPECT_EQ(bad->transitions.size(), 1U);
}

}  // namespace
}  // namespace test
