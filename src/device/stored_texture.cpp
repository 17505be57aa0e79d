/*
 * Turns encoded picture bytes into a shared, immutable texture object that carries its name and
 * pixel size.
 */
#include "device/stored_texture.h"

#include <cstdint>
#include <span>

#include "engine/render/image.h"

namespace ZeluCore {

std::optional<TexturePtr> DecodeTexture(std::string name, std::string_view bytes, std::string& error) {
    const auto image = engine::render::DecodeImage(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
    // An empty image means that decoding failed, so no texture is made from it.
    if (image.Empty()) return std::nullopt;
    return std::make_shared<const StoredTexture>(
        StoredTexture{std::move(name), {image.width, image.height}, engine::render::Texture::FromImage(image)});
}

}  // namespace ZeluCore
