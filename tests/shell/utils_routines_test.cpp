/*
 * Checks the helpers that run an action later or once a condition holds, each as a routine on a
 * host component, and the helper that recognises the main thread. The world is stepped by hand, so
 * delays are counted in frames and come out the same on each run. The actions add to the fixture's
 * counter, which shows both whether and how often they ran.
 */
#include <gmock/gmock.h>

#include <thread>

#include "shell/utils/routines.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using ZeluCore::Utils::ExecuteOnCondition;
using ZeluCore::Utils::SetTimer;

class Host : public engine::Extends<Host, engine::Component> {};

class DelayedActions : public WorldTest {
protected:
    DelayedActions() {
        engine::Registry::Add<Host>("Host");
        host = &engine::Object::Create("Host").Add<Host>();
    }
    Host* host = nullptr;
    int runs = 0;
};

TEST_F(DelayedActions, ATimerRunsInALaterFrameAfterItsDelayEvenForZero) {
    SetTimer(*host, 0, [&] { ++runs; });
    EXPECT_EQ(runs, 0) << "never inside the call";
    world().Step();
    EXPECT_EQ(runs, 1);

    SetTimer(*host, 0.5F, [&] { ++runs; });
    // Half a second takes 30 steps here: after 29 the timer still waits, and the next one fires
    // it.
    world().Run(29);
    EXPECT_EQ(runs, 1);
    world().Step();
    EXPECT_EQ(runs, 2);
}

TEST_F(DelayedActions, DieWithTheirHostOrTheirHandle) {
    SetTimer(*host, 0.1F, [&] { ++runs; });
    const auto stopped = SetTimer(*host, 0.1F, [&] { ++runs; });
    host->StopRoutine(stopped);
    // Switching the host off ends its remaining timer for good. The first 20 steps outlast the 0.1
    // s delay, and the 20 after switching it on again show that nothing resumes.
    host->object().SetActive(false);
    world().Run(20);
    host->object().SetActive(true);
    world().Run(20);
    EXPECT_EQ(runs, 0);

    SetTimer(*host, 0.1F, [&] { ++runs; });
    // The host pointer dangles once its object is destroyed, so it must not be used below.
    engine::Destroy(host->object());
    world().Run(20);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedActions, NextFrameAndEndOfFrameRunOnce) {
    ZeluCore::Utils::ExecuteNextFrame(*host, [&] { ++runs; });
    // Adding 10 here and 1 above keeps the two actions apart: 11 means that each ran exactly once.
    ZeluCore::Utils::ExecuteAfterEndOfFrame(*host, [&] { runs += 10; });
    EXPECT_EQ(runs, 0);
    world().Step();
    EXPECT_EQ(runs, 11);
    world().Run(3);
    EXPECT_EQ(runs, 11);
}

TEST_F(DelayedActions, AConditionThatHoldsRunsInsideTheCall) {
    const auto handle = ExecuteOnCondition(
        *host, [] { return true; }, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(DelayedActions, AConditionIsTestedEveryIntervalUntilTheWaitRunsOut) {
    std::vector<double> tested;
    bool gaveUp = false;
    ExecuteOnCondition(
        *host,
        [&] {
            tested.push_back(world().time());
            return false;
        },
        [&] { ++runs; }, 0.5F, 3, [&] { gaveUp = true; });
    // The wait ends after 3 s, about 180 steps, so 200 steps leave room for the action on giving
    // up.
    world().Run(200);
    ASSERT_EQ(tested.size(), 6U) << "at 0, 0.5, 1, 1.5, 2 and 2.5 s; at 3 s it gives up";
    EXPECT_NEAR(tested[5] - tested[0], 2.5, 0.02);
    EXPECT_TRUE(gaveUp);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedActions, AShortIntervalIsRaisedAfterAnErrorAndNoLimitMeansForever) {
    ExpectError("checkInterval can't be below 0.1f!");
    std::vector<double> tested;
    ExecuteOnCondition(
        *host,
        [&] {
            tested.push_back(world().time());
            // The time is recorded before the comparison, so the condition first holds on its 20th
            // test, and testing stops there.
            return tested.size() == 20;
        },
        [&] { ++runs; }, 0.05F, 0);
    world().Run(400);
    ASSERT_EQ(tested.size(), 20U);
    for (std::size_t i = 1; i < tested.size(); ++i) {
        EXPECT_GE(tested[i] - tested[i - 1], 0.099) << "every 0.1 s, not 0.05";
        // Tests fall on whole frames and may come up to one frame late: 0.1 s plus a sixtieth is
        // about 0.117.
        EXPECT_LT(tested[i] - tested[i - 1], 0.12);
    }
    EXPECT_EQ(runs, 1) << "a limit of 0 never gives up";
}

TEST(MainThread, IsUnknownUntilRecordedAndOnlyTheRecordingThreadIsIt) {
    // This holds only as long as nothing else in the process has recorded a thread before.
    EXPECT_FALSE(ZeluCore::Utils::IsMainThread());
    ZeluCore::Utils::SetMainThreadID();
    EXPECT_TRUE(ZeluCore::Utils::IsMainThread());
    // Starting from true means that the last check passes only if the thread really wrote its
    // answer; join makes that answer visible here.
    bool other = true;
    std::thread([&] { other = ZeluCore::Utils::IsMainThread(); }).join();
    EXPECT_FALSE(other);
}

}  // namespace
}  // namespace test
