#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace engine::render {
namespace {

// Larger pictures than this are refused before any pixel memory is taken: no drawing of ours comes near it, and a
// forged header must not make us allocate gigabytes.
constexpr long long kMaxPixels = 8192LL * 8192LL;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255));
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

namespace {

// Spreads `count` source pixels over `target` pixels (no more than `count`): the source pixel i spans
// [i * target, (i + 1) * target) and target pixel o spans [o * count, (o + 1) * count), so that each source pixel
// falls into one target pixel or straddles two, with whole-numbered shares.
struct Spread {
    int first;        // the target pixel the source pixel starts in
    long long share;  // its share there; the rest, if any, goes to the next one
};

std::vector<Spread> SpreadOver(int count, int target) {
    std::vector<Spread> spread(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const long long start = static_cast<long long>(i) * target;
        const int first = static_cast<int>(start / count);
        spread[static_cast<std::size_t>(i)] = {first, std::min<long long>(target, (first + 1LL) * count - start)};
    }
    return spread;
}

}  // namespace

Image Shrink(const Image& image, int width, int height) {
    if (image.Empty() || width <= 0 || height <= 0) return {};
    width = std::min(width, image.width);
    height = std::min(height, image.height);
    Image out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height * Image::kChannels);
    const auto across = SpreadOver(image.width, width);
    const auto down = SpreadOver(image.height, height);
    // One source row spread across, and the sums of the target row being gathered: alpha-weighted colours, alpha.
    std::vector<double> row(static_cast<std::size_t>(width) * Image::kChannels);
    std::vector<double> sums(row.size());
    const auto add = [](std::vector<double>& to, std::size_t at, const double* values, double weight) {
        for (int c = 0; c < Image::kChannels; ++c) to[at + c] += values[c] * weight;
    };
    // Each target pixel gathers image.width shares across and image.height down.
    const double area = static_cast<double>(image.width) * image.height;
    const auto emit = [&](int y) {
        for (int x = 0; x < width; ++x) {
            double* sum = sums.data() + static_cast<std::size_t>(x) * Image::kChannels;
            std::uint8_t* pixel = out.At(x, y);
            for (int c = 0; c < 3; ++c) pixel[c] = sum[3] > 0 ? ToByte(static_cast<float>(sum[c] / sum[3] / 255)) : 0;
            pixel[3] = ToByte(static_cast<float>(sum[3] / area / 255));
            std::fill(sum, sum + Image::kChannels, 0.0);
        }
    };
    for (int y = 0; y < image.height; ++y) {
        std::fill(row.begin(), row.end(), 0.0);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* pixel = image.At(x, y);
            const double alpha = pixel[3];
            const double values[Image::kChannels] = {pixel[0] * alpha, pixel[1] * alpha, pixel[2] * alpha, alpha};
            const Spread& spread = across[static_cast<std::size_t>(x)];
            const auto at = static_cast<std::size_t>(spread.first) * Image::kChannels;
            add(row, at, values, static_cast<double>(spread.share));
            if (spread.share < width)
                add(row, at + Image::kChannels, values, static_cast<double>(width - spread.share));
        }
        const Spread& spread = down[static_cast<std::size_t>(y)];
        for (std::size_t i = 0; i < row.size(); ++i) sums[i] += row[i] * static_cast<double>(spread.share);
        if (spread.share < height || (static_cast<long long>(y) + 1) * height == (spread.first + 1LL) * image.height) {
            emit(spread.first);
        }
        if (spread.share < height) {
            for (std::size_t i = 0; i < row.size(); ++i) sums[i] += row[i] * static_cast<double>(height - spread.share);
            if ((static_cast<long long>(y) + 1) * height == (spread.first + 2LL) * image.height) emit(spread.first + 1);
        }
    }
    return out;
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
