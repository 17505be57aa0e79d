#pragma once

#include <functional>

#include "engine/render/image.h"

namespace kitchen {

/// Takes a picture of the screen as it was last drawn. The app sets it where it owns the drawing; without it the
/// picture is empty.
inline std::function<engine::render::Image()> CaptureScreen;

}  // namespace kitchen
