#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace engine::render {
namespace {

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
    const std::uint8_t* p = decoded.At(8, 8);
    EXPECT_NEAR(p[0], 200, 4);
    EXPECT_NEAR(p[1], 100, 4);
    EXPECT_NEAR(p[2], 50, 4);
    EXPECT_EQ(p[3], 255);  // JPEG has no alpha
}

TEST(Image, BrokenInputGivesAnEmptyImageAndAReason) {
    const auto png = EncodePng(Pattern());
    const std::vector<std::uint8_t> garbage(100, 0x5A);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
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
    }
}

TEST(Image, ForgedHugeSizeIsRefusedBeforeDecoding) {
    auto png = EncodePng(Image(1, 1, kWhite));
    // The width sits big-endian at bytes 16..19 of the header chunk.
    png[16] = 0x00;
    png[17] = 0x01;
    png[18] = 0x00;
    png[19] = 0x00;
    std::string error;
    EXPECT_TRUE(DecodeImage(png, error).Empty());
    EXPECT_NE(error, "");
}

TEST(Image, OnlyAWholePngFileGivesItsSizeUndecoded) {
    const auto png = EncodePng(Pattern());
    EXPECT_EQ(WholePngSize(png), glm::ivec2(7, 5));
    auto huge = png;
    huge[16] = 0x01;  // a width of 16 million pixels
    auto garbled = png;
    // The compressed pixels' own header: the chunks still add up.
    *(std::search(garbled.begin(), garbled.end(), std::begin("IDAT"), std::end("IDAT") - 1) + 4) = 0xFF;
    std::string error;
    EXPECT_TRUE(DecodeImage(garbled, error).Empty());
    EXPECT_EQ(WholePngSize(garbled), glm::ivec2(7, 5));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case refused[] = {
        {"nothing", {}},
        {"signature only", {png.begin(), png.begin() + 8}},
        {"header only", {png.begin(), png.begin() + 33}},
        {"without its end", {png.begin(), png.end() - 12}},
        {"cut inside a chunk", {png.begin(), png.end() - 30}},
        {"too large", huge},
        {"a JPEG", EncodeJpeg(Pattern(), 90)},
    };
    for (const Case& c : refused) EXPECT_EQ(WholePngSize(c.bytes), glm::ivec2(0, 0)) << c.name;
}

}  // namespace
}  // namespace engine::render
