/*
 * Runs small jobs on the background workers and checks what comes back: values, exceptions,
 * whether a job has ended, and that finishing waits for them all. Jobs report through atomics,
 * since they run on other threads than the test. Waits that poll have a deadline, so a stuck job
 * fails an expectation.
 */
#include "engine/core/background.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(Background, JobsRunOnWorkersAndHandBackWhatTheyMade) {
    std::atomic<int> ran = 0;
    std::vector<BackgroundJob<int>> squares;
    for (int i = 0; i < 50; ++i) {
        // The number is copied because the loop moves on before the job runs; the counter is
        // shared, and is declared before the jobs so that it outlives them.
        squares.emplace_back([i, &ran] {
            ++ran;
            return i * i;
        });
    }
    // Nobody asks yet: the workers do them all.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ran < 50 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ran, 50);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(squares[i].Take(), i * i);
    EXPECT_EQ(ran, 50) << "taking a result does not do the job again";
    EXPECT_FALSE(squares[0].valid());
}

TEST(Background, TakingAtOnceGivesEveryResultAndWhatAJobThrew) {
    // Taken in the same expression that makes it, a job may not have been begun by any worker yet.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(BackgroundJob<int>([i] { return i + 1; }).Take(), i + 1);
    BackgroundJob<int> failing([]() -> int { throw std::runtime_error("no bytes"); });
    EXPECT_THROW(failing.Take(), std::runtime_error);
    EXPECT_EQ(BackgroundJob<int>([] { return 7; }).Take(), 7);  // and the workers go on
}

TEST(Background, ItTellsWithoutWaitingWhetherAJobHasEnded) {
    // The gate holds the job open until the test lets it go, so the first check of done() does not
    // depend on timing.
    std::promise<void> go;
    const std::shared_future<void> gate = go.get_future().share();
    BackgroundJob<int> held([gate] {
        gate.wait();
        return 3;
    });
    BackgroundJob<int> failing([]() -> int { throw std::runtime_error("garbled"); });
    EXPECT_FALSE(held.done()) << "at the gate, or not begun";
    go.set_value();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(held.done() && failing.done()) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(held.done());
    EXPECT_TRUE(failing.done()) << "a job that threw has ended too";
    EXPECT_EQ(held.Take(), 3);
    EXPECT_THROW(failing.Take(), std::runtime_error);
}

TEST(Background, FinishingWaitsForEveryJobWaitingOrUnderWay) {
    std::atomic<int> ended = 0;
    std::vector<BackgroundJob<int>> slow;
    for (int i = 0; i < 12; ++i) {
        slow.emplace_back([&ended] {
            // The pause makes it likely that jobs are still queued or running when the wait
            // begins; returning early would leave the count below 12.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return ++ended;
        });
    }
    FinishBackgroundWork();
    EXPECT_EQ(ended, 12);
    FinishBackgroundWork();  // and with nothing to wait for it returns at once
}

}  // namespace
}  // namespace engine
