/*
 * Calls the world's capture function, or gives an empty image when none is set.
 */
#include "engine/graphics/screen_capture.h"

#include "engine/scene/world.h"

namespace engine {

render::Image ScreenCapture::Take(World& world) {
    const auto& capture = world.Extension<ScreenCapture>().capture;
    return capture ? capture() : render::Image{};
}

}  // namespace engine
