#pragma once

#include <glm/ext/vector_int2.hpp>
#include <memory>

#include "engine/render/texture.h"

namespace engine::render {

/// A texture that frames can be drawn into (with a stencil of its own, so masks work there as on the screen), and
/// then drawn with like any texture: for captures and snapshots. A shared handle; the same rules about the graphics
/// context hold as for `Texture`.
///
/// Blending keeps straight alpha in colour terms, so see-through pixels drawn onto a clear target come out darker
/// when the target is drawn in turn: clear a target that is to be shown as a picture to an opaque colour.
class RenderTarget {
public:
    /// No target.
    RenderTarget() = default;
    /// A target of `size` pixels, transparent black. Without a graphics context, or if the card refuses, the result
    /// is no target (with a warning or an error).
    static RenderTarget Create(glm::ivec2 size);

    explicit operator bool() const { return state_ != nullptr; }
    bool IsLive() const;
    glm::ivec2 Size() const { return texture_.Size(); }
    /// What was drawn, for drawing with: (0, 0) is the bottom-left corner of the target's view.
    const Texture& GetTexture() const { return texture_; }

private:
    friend class Renderer;
    struct State;

    unsigned Framebuffer() const;  // 0 when dead, which would mean the screen: callers check IsLive first

    Texture texture_;
    std::shared_ptr<State> state_;
};

}  // namespace engine::render
