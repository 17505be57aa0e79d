#pragma once

#include <functional>
#include <string_view>

#include "engine/core/event.h"

namespace engine::activity {

/// What the app does out of sight, reported by the layers that do it so that a driver can list it or wait for it.
/// Main thread only.

/// Raised by the sound layer with the resource path of every clip that starts playing.
Event<std::string_view>& SoundStarted();

/// Work under way off the main thread (web requests, file saves): a probe answers true while some of its work has
/// neither finished nor failed. Work whose answer only waits for the next frame's delivery counts as finished.
/// Returns an id for `RemoveWorkProbe`.
int AddWorkProbe(std::function<bool()> busy);
void RemoveWorkProbe(int id);
/// Whether any probe says its work is under way.
bool WorkUnderWay();

}  // namespace engine::activity
