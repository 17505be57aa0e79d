#pragma once

#include <cstdint>
#include <glm/ext/vector_int2.hpp>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/draw_list.h"
#include "engine/render/render_target.h"

namespace engine {

/// Draws frames whose back stands still for less: when a frame begins with the same commands as the last one (a
/// background behind a sliding panel or a moving hand), those are drawn once into a picture of their own, and the
/// following frames copy that picture and draw only what comes after. The pixels are those of drawing the
/// whole list. Only a back that covers more than the screen, overlaps counted, is kept: less costs no more to draw
/// again than to copy.
class Backdrop {
public:
    /// Draws `list` as one frame of `viewport` pixels on the screen, cleared to `clear`.
    void Draw(const DrawList& list, render::Renderer& renderer, glm::ivec2 viewport, Color clear);
    /// Gives up the picture and what is known of the last frame, for when the screen stands still.
    void Release();

    /// How many commands at the front of the last frame came from the picture, or were drawn into it; 0 when the
    /// whole frame was drawn on the screen.
    std::size_t keptLastFrame() const { return kept_last_frame_; }

private:
    std::vector<DrawList::Cut> last_;  // the cuts of the last frame drawn
    render::RenderTarget picture_;
    DrawList::Cut shown_{};  // the commands whose picture `picture_` holds, when it holds one
    std::size_t kept_last_frame_ = 0;
};

}  // namespace engine
