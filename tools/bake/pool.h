#pragma once

#include <functional>
#include <vector>

namespace bake {

/// Runs every task on up to `threads` worker threads (at least one) and returns when all have finished.
/// Tasks must not throw; each reports its own failure.
void RunAll(const std::vector<std::function<void()>>& tasks, unsigned threads);

/// The number of cores, at least 1.
unsigned DefaultThreads();

}  // namespace bake
