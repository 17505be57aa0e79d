/*
 * Wraps each delayed action in a coroutine that waits and then calls it, and starts that coroutine
 * on the host component, whose handle goes back to the caller. Separately, it remembers one
 * thread's id so that code can ask whether it runs there.
 */
#include "shell/utils/routines.h"

#include <atomic>
#include <thread>

#include "shell/utils/log.h"

namespace ZeluCore::Utils {
namespace {

// Atomic because other threads may read it while it is set. The default id belongs to no thread
// and means that nothing is recorded yet.
std::atomic<std::thread::id> main_thread{};

// The routines take their arguments by value: a coroutine keeps its own copies for as long as it waits.

engine::Routine Timer(float duration, Action action) {
    co_await engine::Seconds(duration);
    action();
}

engine::Routine NextFrame(Action action) {
    co_await engine::NextFrame();
    action();
}

engine::Routine AfterEndOfFrame(Action action) {
    co_await engine::EndOfFrame();
    action();
}

engine::Routine OnCondition(std::function<bool()> condition, Action action, float interval, float maxWait,
                            Action giveUp) {
    if (interval < kMinCheckInterval) {
        SystemLogError("checkInterval can't be below 0.1f!");
        interval = kMinCheckInterval;
    }
    // The waited time is the sum of the nominal intervals, not a clock reading.
    float waited = 0;
    // The test comes before the wait, and the limit is checked right after it. With interval 0.5
    // and maxWait 1, the condition is tested at 0 and 0.5, and the second wait ends in giving up
    // without another test.
    for (;;) {
        if (condition()) {
            action();
            co_return;
        }
        co_await engine::Seconds(interval);
        waited += interval;
        // A limit of 0 or less, such as the default -1, waits for as long as the host lives.
        if (maxWait > 0 && waited >= maxWait) {
            // Empty by default, and calling an empty std::function would throw.
            if (giveUp) giveUp();
            co_return;
        }
    }
}

}  // namespace

engine::RoutineHandle SetTimer(engine::Component& host, float duration, Action action) {
    return host.StartRoutine(Timer(duration, std::move(action)));
}

engine::RoutineHandle ExecuteNextFrame(engine::Component& host, Action action) {
    return host.StartRoutine(NextFrame(std::move(action)));
}

engine::RoutineHandle ExecuteAfterEndOfFrame(engine::Component& host, Action action) {
    return host.StartRoutine(AfterEndOfFrame(std::move(action)));
}

engine::RoutineHandle ExecuteOnCondition(engine::Component& host, std::function<bool()> condition, Action action,
                                         float checkInterval, float maxWaitTime, Action onMaxWaitTimeReached) {
    return host.StartRoutine(OnCondition(std::move(condition), std::move(action), checkInterval, maxWaitTime,
                                         std::move(onMaxWaitTimeReached)));
}

void SetMainThreadID() {
    main_thread = std::this_thread::get_id();
}

bool IsMainThread() {
    const auto recorded = main_thread.load();
    return recorded != std::thread::id{} && recorded == std::this_thread::get_id();
}

}  // namespace ZeluCore::Utils
