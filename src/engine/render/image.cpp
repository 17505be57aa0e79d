#include "engine/render/image.h"

#include <png.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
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

bool TooLarge(long long width, long long height) {
    return width <= 0 || height <= 0 || width * height > kMaxPixels;
}

std::string TooLargeError(long long width, long long height) {
    return "picture too large: " + std::to_string(width) + "x" + std::to_string(height);
}

// A pixel's four channels, which the compiler keeps in one vector register and works on at once.
using Channels = float __attribute__((vector_size(4 * sizeof(float))));
using Bytes4 = std::uint8_t __attribute__((vector_size(4)));

// How the pixels of one side of a picture fall into the pixels of a smaller one. With the source side `from`
// pixels long and the target `to`, a source pixel spans `to` fine units and a target pixel `from`: so each source
// pixel lies in one target pixel or straddles two, and gives each its share of the target pixel's length. The
// shares come as vectors, to weigh all four channels at once.
struct Share {
    Channels weight{};  // its share of the target pixel it starts in
    Channels rest{};    // and of the next one, when it straddles
    int first = 0;      // the target pixel it starts in
    bool ends = false;  // whether that target pixel has had all its source pixels with this one
};

std::vector<Share> SharesOf(int from, int to) {
    std::vector<Share> shares(static_cast<std::size_t>(from));
    for (int i = 0; i < from; ++i) {
        const long long start = static_cast<long long>(i) * to;
        const long long end = start + to;
        const int first = static_cast<int>(start / from);
        const long long boundary = (first + 1LL) * from;
        const long long inside = std::min(end, boundary) - start;
        const float weight = static_cast<float>(inside) / static_cast<float>(from);
        const float rest = static_cast<float>(to - inside) / static_cast<float>(from);
        shares[static_cast<std::size_t>(i)] = {Channels{} + weight, Channels{} + rest, first, end >= boundary};
    }
    return shares;
}

// A channel's sum, 0..255, as a byte. It is never negative, so adding a half rounds it, at a fraction of the cost
// of a rounding call in the innermost loop of every shrink.
std::uint8_t Rounded(float value) {
    return static_cast<std::uint8_t>(std::min(value, 255.0F) + 0.5F);  // NOLINT(bugprone-incorrect-roundings)
}

// Gathers the rows of a picture, top first, into a smaller image: each target pixel the mean of what it covers,
// its colour weighed by alpha. Two target rows are open at a time, the one being finished and the next.
//
// Sums go from left to right and top to bottom, so a target pixel's first share is written rather than added:
// a source pixel adds to the one it starts in and writes the next one (nothing, when it does not straddle),
// which no earlier source pixel has reached. Nothing needs clearing between rows.
class Shrinker {
public:
    Shrinker(glm::ivec2 from, Image& out)
        : out_(out),
          across_(SharesOf(from.x, out.width)),
          down_(SharesOf(from.y, out.height)),
          width_(static_cast<std::size_t>(out.width)),
          // One pixel more, for what the last source pixel of a row writes past its end.
          row_(width_ + 1),
          sums_(2 * (width_ + 1)) {}

    void Add(const std::uint8_t* pixels) {
        bool any = false;
        row_[0] = Channels{};
        for (const Share& share : across_) {
            Channels* to = row_.data() + share.first;
            if (pixels[3] == 0) {
                // Clear pixels add nothing, and many pictures are mostly clear around their shapes.
                to[1] = Channels{};
            } else {
                any = true;
                Bytes4 bytes;
                std::memcpy(&bytes, pixels, sizeof bytes);
                const Channels pixel = __builtin_convertvector(bytes, Channels);
                const Channels value = pixel * Channels{pixel[3], pixel[3], pixel[3], 1};
                to[0] += value * share.weight;
                to[1] = value * share.rest;
            }
            pixels += Image::kChannels;
        }
        const Share& share = down_[static_cast<std::size_t>(y_++)];
        Channels* sums = Sums(share.first);
        Channels* next = Sums(share.first + 1);
        if (any) {
            for (std::size_t x = 0; x < width_; ++x) {
                sums[x] += row_[x] * share.weight;
                next[x] = row_[x] * share.rest;
            }
        } else {
            std::fill(next, next + width_, Channels{});
        }
        if (share.ends) Emit(share.first);
    }

private:
    Channels* Sums(int row) { return sums_.data() + static_cast<std::size_t>(row % 2) * (width_ + 1); }

    void Emit(int row) {
        const Channels* sums = Sums(row);
        std::uint8_t* pixel = out_.At(0, row);
        for (std::size_t x = 0; x < width_; ++x, pixel += Image::kChannels) {
            const float alpha = sums[x][3];
            const Channels colour = sums[x] * (alpha > 0 ? 1 / alpha : 0);
            for (int c = 0; c < 3; ++c) pixel[c] = Rounded(colour[c]);
            pixel[3] = Rounded(alpha);
        }
    }

    Image& out_;
    std::vector<Share> across_, down_;
    std::size_t width_;          // the target's width
    std::vector<Channels> row_;  // the source row being added, spread across the target's width
    // The two open target rows: alpha-weighted colours, and alpha.
    std::vector<Channels> sums_;
    int y_ = 0;
};

// An image of that size whose pixels are yet to be written.
Image Unfilled(glm::ivec2 size) {
    Image image;
    image.width = size.x;
    image.height = size.y;
    image.pixels.resize(static_cast<std::size_t>(size.x) * size.y * Image::kChannels);
    return image;
}

// Where the rows of a PNG go as it is read: straight into the image when it keeps its size, else through a
// shrinker, one row at a time.
class PngRows {
public:
    PngRows(float scale, Image& out) : scale_(scale), out_(out) {}

    bool Begin(png_uint_32 width, png_uint_32 height, std::string& error) {
        if (TooLarge(width, height)) {
            error = TooLargeError(width, height);
            return false;
        }
        size_ = {static_cast<int>(width), static_cast<int>(height)};
        out_ = Unfilled(ScaledSize(size_, scale_));
        if (out_.width != size_.x || out_.height != size_.y) {
            row_.resize(static_cast<std::size_t>(size_.x) * Image::kChannels);
            shrinker_.emplace(size_, out_);
        }
        return true;
    }
    std::uint8_t* Next() { return shrinker_ ? row_.data() : out_.At(0, y_); }
    void Done() {
        if (shrinker_) shrinker_->Add(row_.data());
        ++y_;
    }
    glm::ivec2 size() const { return size_; }

private:
    float scale_;
    Image& out_;
    glm::ivec2 size_{};
    std::vector<std::uint8_t> row_;
    std::optional<Shrinker> shrinker_;
    int y_ = 0;
};

// libpng's side of a reading. It reports errors by a long jump, so what needs destroying lives outside the frame
// that it jumps to.
struct PngReading {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    std::string error;
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~PngReading() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void ReadPngBytes(png_structp png, png_bytep out, std::size_t count) {
    auto& reading = *static_cast<PngReading*>(png_get_io_ptr(png));
    if (count > reading.bytes.size() - reading.at) png_error(png, "the picture ends early");
    std::memcpy(out, reading.bytes.data() + reading.at, count);
    reading.at += count;
}

[[noreturn]] void FailPng(png_structp png, png_const_charp message) {
    static_cast<PngReading*>(png_get_error_ptr(png))->error = std::string("broken picture: ") + message;
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

enum class PngOutcome { Read, Failed, Interlaced };

PngOutcome ReadPng(PngReading& reading, PngRows& rows) {
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, FailPng, IgnorePngWarning);
    if (reading.png) reading.info = png_create_info_struct(reading.png);
    if (!reading.info) {
        reading.error = "no memory to read the picture";
        return PngOutcome::Failed;
    }
    if (setjmp(png_jmpbuf(reading.png))) return PngOutcome::Failed;
    png_set_read_fn(reading.png, &reading, ReadPngBytes);
    // Baked pictures are ours: their checksums cost a tenth of the reading and guard against nothing.
    png_set_crc_action(reading.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(reading.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(reading.png, reading.info);
    if (png_get_interlace_type(reading.png, reading.info) != PNG_INTERLACE_NONE) return PngOutcome::Interlaced;
    if (!rows.Begin(png_get_image_width(reading.png, reading.info), png_get_image_height(reading.png, reading.info),
                    reading.error)) {
        return PngOutcome::Failed;
    }
    // Whatever the file holds comes out as 8-bit RGBA.
    png_set_expand(reading.png);
    png_set_strip_16(reading.png);
    png_set_gray_to_rgb(reading.png);
    png_set_add_alpha(reading.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(reading.png, reading.info);
    if (png_get_rowbytes(reading.png, reading.info) != static_cast<std::size_t>(rows.size().x) * Image::kChannels) {
        reading.error = "not a picture we can read: an unusual PNG layout";
        return PngOutcome::Failed;
    }
    for (int y = 0; y < rows.size().y; ++y) {
        png_read_row(reading.png, rows.Next(), nullptr);
        rows.Done();
    }
    png_read_end(reading.png, nullptr);
    return PngOutcome::Read;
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
    if (TooLarge(width, height)) {
        error = TooLargeError(width, height);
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

Image Shrink(const Image& image, int width, int height) {
    if (image.Empty() || width <= 0 || height <= 0) return {};
    if (width >= image.width && height >= image.height) return image;
    Image out = Unfilled({std::min(width, image.width), std::min(height, image.height)});
    Shrinker shrinker({image.width, image.height}, out);
    for (int y = 0; y < image.height; ++y) shrinker.Add(image.At(0, y));
    return out;
}

glm::ivec2 PictureSize(std::span<const std::uint8_t> bytes) {
    int width = 0, height = 0, channels = 0;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX) ||
        !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) {
        return {};
    }
    return {width, height};
}

glm::ivec2 ScaledSize(glm::ivec2 size, float scale) {
    const double factor = std::clamp(static_cast<double>(scale), 0.0, 1.0);
    const auto side = [factor](int length) {
        // A hair under a whole number is that number: a scale given as a quotient comes back to its own size.
        const auto scaled = static_cast<int>(std::ceil(length * factor - 1e-6));
        return std::clamp(scaled, 1, std::max(length, 1));
    };
    return {side(size.x), side(size.y)};
}

Image DecodeImage(std::span<const std::uint8_t> bytes, float scale, glm::ivec2& size, std::string& error) {
    error.clear();
    size = {};
    constexpr std::size_t kSignature = 8;
    if (bytes.size() >= kSignature && png_sig_cmp(bytes.data(), 0, kSignature) == 0) {
        Image out;
        PngRows rows(scale, out);
        PngReading reading{bytes};
        const PngOutcome outcome = ReadPng(reading, rows);
        if (outcome == PngOutcome::Read) {
            size = rows.size();
            return out;
        }
        if (outcome == PngOutcome::Failed) {
            error = reading.error;
            return {};
        }
    }
    // Other pictures, and PNGs whose rows come in several passes, are decoded whole first.
    Image whole = DecodeImage(bytes, error);
    size = {whole.width, whole.height};
    const glm::ivec2 scaled = ScaledSize(size, scale);
    return whole.Empty() ? whole : Shrink(whole, scaled.x, scaled.y);
}

bool IsWholePng(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kChunkFrame = 12;  // length, type and checksum around each chunk's data
    if (bytes.size() < kSignature || png_sig_cmp(bytes.data(), 0, kSignature) != 0) return false;
    const glm::ivec2 size = PictureSize(bytes);
    if (TooLarge(size.x, size.y)) return false;
    for (std::size_t at = kSignature; bytes.size() - at >= kChunkFrame;) {
        const std::uint32_t length = BigEndian(bytes, at);
        if (length > bytes.size() - at - kChunkFrame) return false;
        if (std::string_view(reinterpret_cast<const char*>(bytes.data() + at + 4), 4) == "IEND") return true;
        at += kChunkFrame + length;
    }
    return false;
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
