#pragma once

#include <glm/ext/vector_int2.hpp>

#include "engine/render/gles/context.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine::render {

/// What a texture handle shares: the card's name for it and the context it lives in.
struct Texture::State {
    glm::ivec2 size{};
    GLuint name = 0;
    std::uint64_t context = 0;
    bool opaque = false;        // every pixel has full alpha, so drawing it needs no blending
    std::uint64_t version = 0;  // changes to the pixels so far

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();

    bool Live() const;
};

namespace gles {

/// Draws made but not yet sent to the card: the renderer of this thread's context.
class DrawQueue {
public:
    virtual void Send() = 0;

protected:
    ~DrawQueue() = default;
};

/// Makes `queue` this thread's queue; `Forget` undoes it, if it still is.
void SetDrawQueue(DrawQueue* queue);
void ForgetDrawQueue(const DrawQueue* queue);
/// Sends this thread's queued draws, so that they show a texture as it was when they were made, not as it is about
/// to become.
void SendQueuedDraws();

/// The pixels of the bound framebuffer's bottom-left `size` pixels, turned to rows from the top.
Image ReadFramebuffer(glm::ivec2 size);

}  // namespace gles
}  // namespace engine::render
