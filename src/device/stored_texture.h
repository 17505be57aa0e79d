#pragma once

#include <glm/ext/vector_int2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace ZeluCore {

/// A picture loaded from the file store: its name, its size in pixels and its texture. Loaded pictures are shared:
/// every caller that asks for the same name while it is cached gets the same object.
struct StoredTexture {
    std::string name;
    glm::ivec2 size{};
    engine::render::Texture texture;
};
using TexturePtr = std::shared_ptr<const StoredTexture>;

/// Decodes PNG or JPEG bytes into a named texture; nothing, with `error` saying why, when they do not decode.
std::optional<TexturePtr> DecodeTexture(std::string name, std::string_view bytes, std::string& error);

}  // namespace ZeluCore
