#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

// Delayed and conditional actions. Each runs as a routine on a host component, which must be active: the routine
// dies silently with its host (disabled or destroyed), and its action then never runs. A delay that must outlive a
// scene change is hosted on one of the framework's services. Main thread only.
namespace ZeluCore::Utils {

using Action = std::function<void()>;

/// Runs `action` once, `duration` seconds of game time from now; never inside this call, even for 0 or less.
engine::RoutineHandle SetTimer(engine::Component& host, float duration, Action action);
/// Runs `action` once in the next frame.
engine::RoutineHandle ExecuteNextFrame(engine::Component& host, Action action);
/// Runs `action` once after the current frame has been drawn.
engine::RoutineHandle ExecuteAfterEndOfFrame(engine::Component& host, Action action);

/// The shortest interval between two tests of a condition, in seconds.
inline constexpr float kMinCheckInterval = 0.1F;

/// Runs `action` once `condition` holds: tested at once (so the action may run inside this call), then every
/// `checkInterval` seconds (at least 0.1; less is logged and raised). With `maxWaitTime` above 0 it gives up once
/// the intervals waited add up to it, calls `onMaxWaitTimeReached` when given, and never runs `action`.
engine::RoutineHandle ExecuteOnCondition(engine::Component& host, std::function<bool()> condition, Action action,
                                         float checkInterval = kMinCheckInterval, float maxWaitTime = -1,
                                         Action onMaxWaitTimeReached = {});

/// Records the calling thread as the main thread; the loader does this once, before anything else starts.
void SetMainThreadID();
/// Whether the calling thread is the recorded one; false everywhere until it is recorded.
bool IsMainThread();

}  // namespace ZeluCore::Utils
