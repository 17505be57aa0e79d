#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <memory>
#include <string_view>

namespace engine::render {
namespace {

// Larger pictures than this are refused before any pixel memory is taken: no drawing of ours comes near it, and a
// forged header must not make us allocate gigabytes.
constexpr long long kMaxPixels = 8192LL * 8192LL;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255));
}

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24U | static_cast<std::uint32_t>(bytes[at + 1]) << 16U |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8U | static_cast<std::uint32_t>(bytes[at + 3]);
}

void AppendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

Image::Image(int width, int height, Color fill) : width(std::max(width, 0)), height(std::max(height, 0)) {
    if (Empty()) {
        this->width = this->height = 0;
        return;
    }
    const std::uint8_t rgba[kChannels] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    pixels.resize(static_cast<std::size_t>(this->width) * this->height * kChannels);
    for (std::size_t i = 0; i < pixels.size(); i += kChannels) std::copy(rgba, rgba + kChannels, pixels.data() + i);
}

void Image::TurnOver() {
    const auto stride = static_cast<std::ptrdiff_t>(width) * kChannels;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        const auto row = pixels.begin() + stride * top;
        std::swap_ranges(row, row + stride, pixels.begin() + stride * bottom);
    }
}

Image DecodeImage(std::span<const std::uint8_t> bytes, std::string& error) {
    error.clear();
    if (bytes.empty()) {
        error = "no picture data";
        return {};
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "picture data too large";
        return {};
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        error = std::string("not a picture we can read: ") + stbi_failure_reason();
        return {};
    }
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) {
        error = "picture too large: " + std::to_string(width) + "x" + std::to_string(height);
        return {};
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, Image::kChannels), stbi_image_free);
    if (!decoded) {
        error = std::string("broken picture: ") + stbi_failure_reason();
        return {};
    }
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(decoded.get(), decoded.get() + static_cast<std::size_t>(width) * height * Image::kChannels);
    return image;
}

glm::ivec2 WholePngSize(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::size_t kChunkFrame = 12;  // length, type and checksum around each chunk's data
    constexpr std::size_t kHeaderData = 8;   // the header chunk starts with the width and the height
    if (bytes.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
        return {};
    }
    std::uint32_t width = 0, height = 0;
    for (std::size_t at = sizeof kSignature; bytes.size() - at >= kChunkFrame;) {
        const std::uint32_t length = BigEndian(bytes, at);
        if (length > bytes.size() - at - kChunkFrame) return {};
        const std::string_view type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        if (at == sizeof kSignature) {
            if (type != "IHDR" || length < kHeaderData) return {};
            width = BigEndian(bytes, at + 8);
            height = BigEndian(bytes, at + 12);
        }
        at += kChunkFrame + length;
        if (type != "IEND") continue;
        if (width == 0 || height == 0 || width > kMaxPixels / height) return {};
        return {static_cast<int>(width), static_cast<int>(height)};
    }
    return {};
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.Empty()) return out;
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, Image::kChannels, image.pixels.data(),
                           image.width * Image::kChannels);
    return out;
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
    constexpr int kBest = 100;
    std::vector<std::uint8_t> out;
    if (image.Empty()) return out;
    stbi_write_jpg_to_func(AppendBytes, &out, image.width, image.height, Image::kChannels, image.pixels.data(),
                           std::clamp(quality, 1, kBest));
    return out;
}

}  // namespace engine::render
