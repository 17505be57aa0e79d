/*
 * Checks the image type, its codecs and its scaling by building small pictures in memory, encoding
 * them and decoding the bytes again. PNG round trips are compared byte for byte, while the colours
 * of a JPEG may be a few steps off. Pattern supplies a small test picture and PngAs writes a PNG
 * with a chosen set of channels. The last tests cut, forge or garble encoded bytes at known
 * offsets and expect an empty image with a reason, or a refusal from IsWholePng.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include <algorithm>
#include <iterator>

namespace engine::render {
namespace {

// No value wraps: red reaches 6 * 36 = 216, green 4 * 60 = 240, and alpha falls to 255 - 6 * 4 * 8
// = 63. Sides of different length and pixels that all differ make swapped axes or shifted rows
// show.
Image Pattern() {
    Image image(7, 5);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 36);
            p[1] = static_cast<std::uint8_t>(y * 60);
            p[2] = 200;
            p[3] = static_cast<std::uint8_t>(255 - x * y * 8);
        }
    }
    return image;
}

TEST(Image, PngRoundTripKeepsEveryByte) {
    const Image original = Pattern();
    const auto png = EncodePng(original);
    std::string error;
    EXPECT_EQ(DecodeImage(png, error), original);
    EXPECT_EQ(error, "");
}

TEST(Image, TurningOverSwapsTheRowsInPlace) {
    const Image original = Pattern();  // an odd number of rows: the middle one stays
    Image turned = original;
    turned.TurnOver();
    for (int y = 0; y < original.height; ++y) {
        EXPECT_TRUE(std::equal(turned.At(0, y), turned.At(0, y) + original.width * Image::kChannels,
                               original.At(0, original.height - 1 - y)));
    }
    turned.TurnOver();
    EXPECT_EQ(turned, original);
}

TEST(Image, JpegDecodesByContentCloseToTheOriginal) {
    const Image original(16, 16, Color::FromBytes(200, 100, 50, 128));
    const auto jpeg = EncodeJpeg(original, 95);
    std::string error;
    const Image decoded = DecodeImage(jpeg, error);
    ASSERT_EQ(decoded.width, 16) << error;
    // The colour must survive although alpha was 128: alpha is dropped, not multiplied in, which
    // would halve 200 to 100.
    const std::uint8_t* p = decoded.At(8, 8);
    EXPECT_NEAR(p[0], 200, 4);
    EXPECT_NEAR(p[1], 100, 4);
    EXPECT_NEAR(p[2], 50, 4);
    EXPECT_EQ(p[3], 255);  // JPEG has no alpha
}

std::vector<int> PixelAt(const Image& image, int x, int y) {
    return {image.At(x, y), image.At(x, y) + Image::kChannels};
}

TEST(Image, ShrinkingAveragesWhatEachPixelCoversWeighedByAlpha) {
    // An opaque blue pixel among clear red ones: no red fringe.
    Image block(2, 2, Color::FromBytes(255, 0, 0, 0));
    block.At(0, 0)[0] = 0;
    block.At(0, 0)[2] = block.At(0, 0)[3] = 255;
    // Alpha is the plain mean, 255 / 4 = 63.75, rounded to 64. Colour is weighed by alpha, so the
    // clear reds count for nothing; unweighed, they would give a red of 191.
    EXPECT_EQ(PixelAt(Shrink(block, 1, 1), 0, 0), (std::vector<int>{0, 0, 255, 64}));

    // Three pixels into two: the middle one is shared.
    Image row(3, 1, kBlack);
    for (int x = 0; x < 3; ++x) row.At(x, 0)[0] = static_cast<std::uint8_t>(90 * x);
    // The reds are 0, 90 and 180, and each new pixel covers one and a half old ones: (0 + 45) /
    // 1.5 = 30 and (45 + 180) / 1.5 = 150.
    const Image two = Shrink(row, 2, 1);
    ASSERT_EQ(two.width, 2);
    EXPECT_EQ(PixelAt(two, 0, 0), (std::vector<int>{30, 0, 0, 255}));
    EXPECT_EQ(PixelAt(two, 1, 0), (std::vector<int>{150, 0, 0, 255}));

    // Its own size, or larger, changes nothing; nothing gives nothing.
    EXPECT_EQ(Shrink(Pattern(), 7, 5), Pattern());
    EXPECT_EQ(Shrink(Pattern(), 70, 50), Pattern());
    EXPECT_TRUE(Shrink(Image(), 1, 1).Empty());
    EXPECT_TRUE(Shrink(Pattern(), 0, 3).Empty());

    // Sides are rounded up, to one pixel at least, and never grow.
    EXPECT_EQ(ScaledSize({3000, 1536}, 0.7F), glm::ivec2(2100, 1076));
    EXPECT_EQ(ScaledSize({10, 10}, 0.001F), glm::ivec2(1, 1));
    EXPECT_EQ(ScaledSize({10, 10}, 2), glm::ivec2(10, 10));
}

/// A PNG of `image` with only the channels of `format`, as other programs may write them.
std::vector<std::uint8_t> PngAs(const Image& image, png_uint_32 format) {
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width);
    info.height = static_cast<png_uint_32>(image.height);
    info.format = format;
    std::vector<std::uint8_t> kept;
    for (std::size_t i = 0; i < image.pixels.size(); i += Image::kChannels) {
        const std::uint8_t* p = image.pixels.data() + i;
        // The grey formats take the red byte alone as their grey; the others take red, green and
        // blue.
        kept.insert(kept.end(), p, p + ((format & PNG_FORMAT_FLAG_COLOR) ? 3 : 1));
        if (format & PNG_FORMAT_FLAG_ALPHA) kept.push_back(p[3]);
    }
    png_alloc_size_t size = 0;
    // A row stride of 0 tells libpng that the rows are packed tightly. This call finds the size
    // needed; the next one writes and sets size to what it used.
    png_image_write_get_memory_size(info, size, 0, kept.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    png_image_write_to_memory(&info, out.data(), &size, 0, kept.data(), 0, nullptr);
    out.resize(size);
    return out;
}

TEST(Image, DecodingAtAScaleGivesTheShrunkPictureAndItsOwnSize) {
    Image picture(37, 23);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t* p = picture.At(x, y);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>((x * 7 + y * 11) % 256);
            // Green rises without wrapping while red and blue wrap at 256, which gives sharp
            // edges. The five left columns are fully clear, so the weighing by alpha matters.
            p[1] = static_cast<std::uint8_t>(x * 6);
            p[3] = static_cast<std::uint8_t>(x < 5 ? 0 : 40 + y * 9);
        }
    }
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"RGBA", PngAs(picture, PNG_FORMAT_RGBA)},
        {"RGB", PngAs(picture, PNG_FORMAT_RGB)},
        {"grey and alpha", PngAs(picture, PNG_FORMAT_GA)},
        {"grey", PngAs(picture, PNG_FORMAT_GRAY)},
        {"JPEG", EncodeJpeg(picture, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const Image whole = DecodeImage(c.bytes, error);
        ASSERT_EQ(whole.width, 37) << error;
        glm::ivec2 size{};
        for (const float scale : {1.0F, 0.6F, 0.01F}) {
            const glm::ivec2 at = ScaledSize({37, 23}, scale);
            // Decoding straight to a scale must match decoding whole and then shrinking, byte for
            // byte. At 0.6 the result is 23 by 14, rounded up from 22.2 and 13.8; at 0.01 it is a
            // single pixel.
            EXPECT_EQ(DecodeImage(c.bytes, scale, size, error), Shrink(whole, at.x, at.y)) << "at " << scale;
            EXPECT_EQ(size, glm::ivec2(37, 23));
            EXPECT_EQ(error, "");
        }
        EXPECT_EQ(PictureSize(c.bytes), glm::ivec2(37, 23));
    }
}

TEST(Image, BrokenInputGivesAnEmptyImageAndAReason) {
    const auto png = EncodePng(Pattern());
    const std::vector<std::uint8_t> garbage(100, 0x5A);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // 33 bytes are the 8-byte signature and the 25-byte header chunk. Cutting 20 off the end takes
    // the 12-byte end chunk and 8 bytes of the chunk before it.
    const Case cases[] = {
        {"nothing", {}},
        {"garbage", garbage},
        {"header only", {png.begin(), png.begin() + 33}},
        {"truncated", {png.begin(), png.begin() + static_cast<long>(png.size()) - 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_TRUE(DecodeImage(c.bytes, error).Empty());
        EXPECT_NE(error, "");
        // Starts out non-zero, so the zeros expected below must have been written by the failing
        // call.
        glm::ivec2 size{1, 1};
        EXPECT_TRUE(DecodeImage(c.bytes, 0.5F, size, error).Empty());
        EXPECT_NE(error, "");
        EXPECT_EQ(size, glm::ivec2(0, 0));
    }
}

TEST(Image, ForgedHugeSizeIsRefusedBeforeDecoding) {
    auto png = EncodePng(Image(1, 1, kWhite));
    // The width sits big-endian at bytes 16..19 of the header chunk.
    png[16] = 0x00;
    // Together the four bytes read 0x00010000, a width of 65536.
    png[17] = 0x01;
    png[18] = 0x00;
    png[19] = 0x00;
    std::string error;
    EXPECT_TRUE(DecodeImage(png, error).Empty());
    EXPECT_NE(error, "");
    glm::ivec2 size{};
    EXPECT_TRUE(DecodeImage(png, 0.5F, size, error).Empty());
    EXPECT_NE(error, "");
}

TEST(Image, OnlyAWholePngFileOfADecodableSizeIsWhole) {
    const auto png = EncodePng(Pattern());
    EXPECT_TRUE(IsWholePng(png));
    auto huge = png;
    huge[16] = 0x01;  // a width of 16 million pixels
    auto garbled = png;
    // The compressed pixels' own header: the chunks still add up.
    *(std::search(garbled.begin(), garbled.end(), std::begin("IDAT"), std::end("IDAT") - 1) + 4) = 0xFF;
    std::string error;
    // The pair shows what IsWholePng does not promise: a file can pass it and still fail to
    // decode.
    EXPECT_TRUE(DecodeImage(garbled, error).Empty());
    EXPECT_TRUE(IsWholePng(garbled));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The end chunk is exactly 12 bytes, so "without its end" stops cleanly between two chunks,
    // while a cut of 30 stops inside one.
    const Case refused[] = {
        {"nothing", {}},
        {"signature only", {png.begin(), png.begin() + 8}},
        {"header only", {png.begin(), png.begin() + 33}},
        {"without its end", {png.begin(), png.end() - 12}},
        {"cut inside a chunk", {png.begin(), png.end() - 30}},
        {"too large", huge},
        {"a JPEG", EncodeJpeg(Pattern(), 90)},
    };
    for (const Case& c : refused) EXPECT_FALSE(IsWholePng(c.bytes)) << c.name;
}

}  // namespace
}  // namespace engine::render
