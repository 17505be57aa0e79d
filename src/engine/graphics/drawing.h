#pragma once

#include <glm/ext/vector_int2.hpp>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

class World;
namespace render {
class Renderer;
}

/// Draws the world into the screen as the frame's draw step, only in frames where something changed (the world is
/// dirty). The world's screen, in pixels with y up, is stretched over the whole viewport, so a window of another
/// size shows the same picture scaled.
class Drawing {
public:
    /// Registers the draw step with `world`; both must outlive this.
    Drawing(World& world, render::Renderer& renderer);
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    /// The drawable size of the window in pixels; it starts as the world's screen size.
    void SetViewport(glm::ivec2 pixels) { viewport_ = pixels; }
    /// Whether the last frame's draw step drew anything.
    bool drewLastFrame() const { return drew_; }
    /// Draws the current picture at once and reads it back, rows from the top.
    render::Image Capture();

    static constexpr Color kBackground{0, 0, 0, 1};

private:
    void Draw();

    World& world_;
    render::Renderer& renderer_;
    glm::ivec2 viewport_;
    bool drew_ = false;
};

}  // namespace engine
