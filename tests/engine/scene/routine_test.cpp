/*
 * Checks when coroutines started on a component resume, what ends them and how long they keep
 * their data alive. A routine runs at once up to its first wait, and the tests then advance the
 * world frame by frame. Most routines append to the fixture's list of steps, so its contents and
 * length show how far each one has come.
 */
#include <gmock/gmock.h>

#include <memory>

#include "probe.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using ::testing::ElementsAre;

class Routines : public WorldTest {
protected:
    Routines() {
        Probe::Register();
        host = &engine::Object::Create("Host").Add<Probe>();
    }
    std::vector<std::string> steps;
    // Not owned here: the pointer dangles once the object's destruction has been carried out.
    Probe* host = nullptr;
};

engine::Routine Inner(std::vector<std::string>& steps) {
    steps.push_back("inner 1");
    co_await engine::NextFrame();
    steps.push_back("inner 2");
}

engine::Routine Outer(std::vector<std::string>& steps) {
    steps.push_back("outer 1");
    co_await Inner(steps);
    steps.push_back("outer 2");
    co_await engine::Seconds(0.5F);
    steps.push_back("outer 3");
}

TEST_F(Routines, FirstStepRunsInsideTheCallAndNestedRoutinesRunToTheirEnd) {
    const auto handle = host->StartRoutine(Outer(steps));
    EXPECT_THAT(steps, ElementsAre("outer 1", "inner 1"));
    // One frame finishes Inner and carries Outer on to its next wait, with no extra frame for the
    // return.
    world().Step();
    EXPECT_THAT(steps, ElementsAre("outer 1", "inner 1", "inner 2", "outer 2"));
    world().Run(29);
    EXPECT_EQ(steps.size(), 4U) << "half a second is 30 frames";
    world().Step();
    EXPECT_EQ(steps.back(), "outer 3");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, ZeroSecondsStillWaitsForALaterFrame) {
    // The closure is a temporary that dies after this statement, while the coroutine lives on.
    // What it needs is therefore passed as parameters, which are kept in the coroutine's frame,
    // and not captured.
    host->StartRoutine([](std::vector<std::string>& out) -> engine::Routine {
        co_await engine::Seconds(0);
        out.push_back("done");
    }(steps));
    EXPECT_TRUE(steps.empty());
    world().Step();
    EXPECT_THAT(steps, ElementsAre("done"));
}

engine::Routine Forever(std::vector<std::string>& steps) {
    for (;;) {
        steps.push_back("tick");
        co_await engine::NextFrame();
    }
}

TEST_F(Routines, StopByHandleOrWithTheHostEndsThemSilently) {
    const auto handle = host->StartRoutine(Forever(steps));
    world().Step();
    host->StopRoutine(handle);
    world().Run(3);
    // One tick inside StartRoutine and one from the single frame before the stop.
    EXPECT_EQ(steps.size(), 2U);

    host->StartRoutine(Forever(steps));
    host->object().SetActive(false);
    host->object().SetActive(true);
    world().Run(3);
    // Only the tick at the start is added; switching the host on again does not revive the
    // routine.
    EXPECT_EQ(steps.size(), 3U) << "deactivating the host ends its routines";

    host->StartRoutine(Forever(steps));
    engine::Destroy(host->object());
    world().Run(3);
    // Two more ticks: one at the start and one in the next frame, before the host is removed.
    EXPECT_EQ(steps.size(), 5U) << "the host lives until the frame's destruction step";
    EXPECT_EQ(world().routines().Count(), 0U);
}

TEST_F(Routines, ARoutineCanStopItselfAndItsHost) {
    // The routine needs its own handle, which exists only once StartRoutine has returned, so both
    // sides share a slot that is filled afterwards.
    auto handle = std::make_shared<engine::RoutineHandle>();
    *handle = host->StartRoutine(
        [](Probe* self, std::shared_ptr<engine::RoutineHandle> own, std::vector<std::string>& out) -> engine::Routine {
            // Without this wait the body would run inside StartRoutine and read the handle before
            // it is assigned.
            co_await engine::NextFrame();
            out.push_back("stopping");
            self->StopRoutine(*own);
            engine::Destroy(self->object());
            // Stopping itself does not cut the current step short, so Destroy above still runs;
            // the routine ends at this wait.
            co_await engine::NextFrame();
            out.push_back("never");
        }(host, handle, steps));
    world().Run(3);
    EXPECT_THAT(steps, ElementsAre("stopping"));
}

TEST_F(Routines, AFailingRoutineIsLoggedAndEnds) {
    ExpectError("A routine on Host failed: boom");
    host->StartRoutine([]() -> engine::Routine {
        // Waiting first makes the exception surface during a frame and not inside StartRoutine.
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    }());
    world().Run(2);
    EXPECT_EQ(world().routines().Count(), 0U);
}

TEST_F(Routines, UntilTestsEachFrameAndEndOfFrameRunsAfterDrawing) {
    bool ready = false;
    host->StartRoutine([](bool& flag, std::vector<std::string>& out) -> engine::Routine {
        co_await engine::Until([&flag] { return flag; });
        out.push_back("ready");
        co_await engine::EndOfFrame();
        out.push_back("drawn");
    }(ready, steps));
    world().AddSystem(engine::Phase::Draw, [&] {
        // Silent until the routine has reported, so the frames spent waiting leave the list empty.
        if (!steps.empty()) steps.push_back("draw");
    });
    world().Run(2);
    EXPECT_TRUE(steps.empty());
    ready = true;
    world().Step();
    EXPECT_THAT(steps, ElementsAre("ready", "draw", "drawn"));
}

TEST_F(Routines, ANamedConditionKeepsWhatItHoldsAliveExactlyAsLongAsTheWait) {
    auto load = std::make_shared<int>(0);
    host->StartRoutine([](std::shared_ptr<int> held) -> engine::Routine {
        const auto done = [held] { return *held == 1; };
        co_await engine::Until(done);
    }(load));
    world().Step();
    // The test, the parameter and the lambda's capture hold one reference each, which makes at
    // least three.
    EXPECT_GT(load.use_count(), 2) << "held by the routine and by its condition while it waits";
    *load = 1;
    world().Step();
    EXPECT_EQ(load.use_count(), 1) << "each copy released once when the routine ends";
}

}  // namespace
}  // namespace test
