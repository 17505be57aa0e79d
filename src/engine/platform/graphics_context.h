#pragma once

#include <cstdint>

namespace engine::platform {

/// Names the window's graphics context if it is current on this thread, or 0 when none is. Every context the
/// process makes gets a new number, so an object made in a context that is gone never mistakes a later one for it.
std::uint64_t CurrentGraphicsContext();

}  // namespace engine::platform
