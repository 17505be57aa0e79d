#pragma once

// The graphics library as the render folder's .cpp files see it; nothing outside render/ includes this.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string_view>

namespace engine::render::gles {

/// Which graphics context is current on this thread, or 0 for none. Objects made in one context are only touched
/// again while that same context is current.
std::uint64_t CurrentContext();

/// Logs and clears any pending error of the graphics library, naming `where`; true when there was none.
bool CheckErrors(std::string_view where);

}  // namespace engine::render::gles
