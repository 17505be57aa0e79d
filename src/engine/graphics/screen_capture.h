#pragma once

#include <functional>

#include "engine/render/image.h"

namespace engine {

class World;

/// The picture on the screen, for game code: what the world's drawing shows now, at the screen's size, rows
/// from the top. A world that is not drawn (a test that only steps) gives an empty picture.
class ScreenCapture {
public:
    explicit ScreenCapture(World& /*world*/) {}

    static render::Image Take(World& world);

    /// Set by the drawing of the world.
    std::function<render::Image()> capture;
};

}  // namespace engine
