/*
 * Shares a list of tasks among threads through one atomic counter: each thread takes the next
 * index until none is left.
 */
#include "bake/pool.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace bake {

void RunAll(const std::vector<std::function<void()>>& tasks, unsigned threads) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < tasks.size(); i = next++) tasks[i]();
    };
    // The upper bound is kept at 1 or more because clamp needs low <= high, even with no tasks.
    const std::size_t count = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(tasks.size(), 1));
    std::vector<std::jthread> workers;
    // Starts at 1 because the calling thread works too. The jthreads join when `workers` is
    // destroyed, before the counter they use.
    for (std::size_t i = 1; i < count; ++i) workers.emplace_back(work);
    work();
}

unsigned DefaultThreads() {
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace bake
