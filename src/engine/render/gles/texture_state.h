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

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();

    bool Live() const;
};

namespace gles {

/// The pixels of the bound framebuffer's bottom-left `size` pixels, turned to rows from the top.
Image ReadFramebuffer(glm::ivec2 size);

}  // namespace gles
}  // namespace engine::render
