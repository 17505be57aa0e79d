#pragma once

#include <cstdint>
#include <optional>

#include <glm/ext/vector_int2.hpp>

#include "engine/graphics/backdrop.h"
#include "engine/graphics/draw_list.h"
#include "engine/render/image.h"

namespace engine {

class World;
namespace render {
class Renderer;
}

/// Something drawn in the world among sprites, by sorting layer and order: skeletons, particles, trails.
/// Components implement it and are found on the objects of the loaded scenes.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    /// The group's key (or its own when it is in no group) and its own key inside the group.
    virtual std::pair<struct SortKey, struct SortKey> SortKeys() const = 0;
    /// Records its triangles, already in world space.
    virtual void Record(DrawList& list) const = 0;
};

/// Draws the world in the frame's draw step: each camera's view with its sprites, world drawables and camera
/// canvases sorted by layer and order, then the overlay canvases by their sorting order. A frame that would look
/// exactly like the last one is not drawn, and one whose back stood still is drawn on a copy of it (`Backdrop`).
class Drawing {
public:
    Drawing(World& world, render::Renderer& renderer);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    /// The window's drawable size in pixels, over which the world's screen is stretched. Until it is set the
    /// screen is drawn at its own size.
    void SetViewport(glm::ivec2 pixels) { viewport_ = pixels; }

    /// Off, frames are neither recorded nor drawn, so that the rest of a frame can be timed alone. On by default.
    void SetEnabled(bool enabled);

    /// Whether the last frame was sent to the screen.
    bool drewLastFrame() const { return drew_; }
    std::uint64_t framesDrawn() const { return frames_drawn_; }
    /// The commands at the front of the last frame that were kept from the frame before, or 0.
    std::size_t keptLastFrame() const { return backdrop_.keptLastFrame(); }
    /// The picture of the current frame at the world's screen size, rows from the top, whatever the window's size.
    render::Image Capture();
    /// Records the current frame without drawing it.
    const DrawList& Record();

private:
    void DrawFrame();
    Color Background() const;

    World& world_;
    render::Renderer& renderer_;
    DrawList list_;
    Backdrop backdrop_;
    std::uint64_t last_digest_ = 0;
    std::optional<glm::ivec2> viewport_;
    bool enabled_ = true;
    bool drew_ = false;
    long drawn_frame_ = -1;  // the world's frame that was drawn last
    std::uint64_t frames_drawn_ = 0;
};

}  // namespace engine
