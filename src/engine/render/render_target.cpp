/*
 * Builds a framebuffer that draws its colours into a texture and its masks into a stencil
 * renderbuffer, and hands it out as a shared handle. Both GL names live in a shared state, so they
 * go when the last copy of the handle goes.
 */
#include "engine/render/render_target.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/gles/context.h"
#include "engine/render/gles/texture_state.h"

namespace engine::render {

struct RenderTarget::State {
    GLuint framebuffer = 0;
    GLuint stencil = 0;
    std::uint64_t context = 0;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        // GL names belong to the context that made them. In another context the same numbers could
        // name other objects, so nothing is deleted there.
        if (context == 0 || gles::CurrentContext() != context) return;
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &stencil);
    }
};

RenderTarget RenderTarget::Create(glm::ivec2 size) {
    Texture texture = Texture::Blank(size);
    if (!texture.IsLive()) return {};

    auto state = std::make_shared<State>();
    // Set before any name is generated, so that the early return below still deletes them through
    // the destructor.
    state->context = gles::CurrentContext();
    GLint previous = 0;
    // Remembered and bound again afterwards, so that a target made in the middle of a frame does
    // not redirect that frame's draws.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenRenderbuffers(1, &state->stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, state->stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, size.x, size.y);
    glGenFramebuffers(1, &state->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, state->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Name(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, state->stencil);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    gles::CheckErrors("making a render target");
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log::Error("the graphics card cannot draw into a texture of " + std::to_string(size.x) + "x" +
                   std::to_string(size.y) + " (status " + std::to_string(status) + ")");
        return {};
    }
    RenderTarget target;
    target.texture_ = std::move(texture);
    target.state_ = std::move(state);
    return target;
}

bool RenderTarget::IsLive() const {
    return state_ && texture_.IsLive();
}

unsigned RenderTarget::Framebuffer() const {
    return IsLive() ? state_->framebuffer : 0;
}

}  // namespace engine::render
