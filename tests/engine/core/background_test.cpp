#include "engine/core/background.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(Background, JobsRunOnWorkersAndHandBackWhatTheyMade) {
    std::atomic<int> ran = 0;
    std::vector<BackgroundJob<int>> squares;
    for (int i = 0; i < 50; ++i) {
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
    for (int i = 0; i < 20; ++i) EXPECT_EQ(BackgroundJob<int>([i] { return i + 1; }).Take(), i + 1);
    BackgroundJob<int> failing([]() -> int { throw std::runtime_error("no bytes"); });
    EXPECT_THROW(failing.Take(), std::runtime_error);
    EXPECT_EQ(BackgroundJob<int>([] { return 7; }).Take(), 7);  // and the workers go on
}

}  // namespace
}  // namespace engine
