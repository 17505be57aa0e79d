#pragma once

#include <cstdint>
#include <glm/ext/vector_int2.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::render {

/// Pixels in memory: 8-bit red, green, blue and alpha (straight, not premultiplied), row by row from the top left,
/// as in a picture file or a screenshot. An image of zero width or height is empty and holds no pixels.
struct Image {
    static constexpr int kChannels = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * kChannels bytes

    Image() = default;
    /// A width by height image filled with one colour (channels 0..1, rounded to bytes).
    Image(int width, int height, Color fill = kClear);

    bool Empty() const { return width <= 0 || height <= 0; }
    /// Turns the rows upside down, in place: the bottom row comes first, as the graphics card takes them.
    void TurnOver();
    /// The four bytes of the pixel at column x, row y counted from the top; both must lie inside.
    std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * kChannels; }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * kChannels;
    }

    bool operator==(const Image&) const = default;
};

/// Decodes a PNG or JPEG picture, told apart by its content, not by a file name. Grey and paletted pictures come
/// out as RGBA. On truncated, garbage or oversized input the result is empty and `error` says why.
Image DecodeImage(std::span<const std::uint8_t> bytes, std::string& error);

/// The image shrunk to `width` by `height` pixels (no larger than its own size), each pixel the mean of the part of
/// the image it covers. Colours are weighed by their alpha, so that the clear pixels around a shape, whatever colour
/// they hold, leave no fringe. Empty for an empty image or size.
Image Shrink(const Image& image, int width, int height);

/// The size of a PNG or JPEG picture, read from its header alone; zero when it can't be read.
glm::ivec2 PictureSize(std::span<const std::uint8_t> bytes);

/// The size a picture of `size` pixels has at `scale` (0..1): each side rounded up, at least one pixel.
glm::ivec2 ScaledSize(glm::ivec2 size, float scale);

/// Decodes a picture as `DecodeImage` does, but at `scale` (0..1) of its size in each direction, as `Shrink` would
/// make it; `size` gets the picture's own size. A PNG is shrunk row by row as it is read, so that its whole pixels
/// never wait in memory.
Image DecodeImage(std::span<const std::uint8_t> bytes, float scale, glm::ivec2& size, std::string& error);

/// Whether the bytes are a PNG file whose chunks are all there, up to its end, and whose size (`PictureSize`) is not
/// too large to decode; read without decoding it. Whole chunks do not promise good pixels.
bool IsWholePng(std::span<const std::uint8_t> bytes);

/// A PNG file of the image with its alpha; empty for an empty image.
std::vector<std::uint8_t> EncodePng(const Image& image);

/// A JPEG file of the image, alpha dropped; `quality` runs from 1 (smallest) to 100 (best) and is clamped to that.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);

}  // namespace engine::render
