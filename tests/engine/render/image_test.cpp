#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

TEST(Image, ShrinkingAveragesWhatEachPixelCoversWeighedByAlpha) {
    const auto pixel = [](const Image& image, int x, int y) {
        return std::vector<int>(image.At(x, y), image.At(x, y) + Image::kChannels);
    };
    // An opaque blue pixel among clear red ones: no red fringe.
    Image block(2, 2, Color::FromBytes(255, 0, 0, 0));
    block.At(0, 0)[0] = 0;
    block.At(0, 0)[2] = block.At(0, 0)[3] = 255;
    EXPECT_EQ(pixel(Shrink(block, 1, 1), 0, 0), (std::vector<int>{0, 0, 255, 64}));

    // Three pixels into two: the middle one is shared.
    Image row(3, 1, kBlack);
    for (int x = 0; x < 3; ++x) row.At(x, 0)[0] = static_cast<std::uint8_t>(90 * x);
    const Image two = Shrink(row, 2, 1);
    ASSERT_EQ(two.width, 2);
    EXPECT_EQ(pixel(two, 0, 0), (std::vector<int>{30, 0, 0, 255}));
    EXPECT_EQ(pixel(two, 1, 0), (std::vector<int>{150, 0, 0, 255}));

    // Its own size, or larger, changes nothing; nothing gives nothing.
    EXPECT_EQ(Shrink(Pattern(), 7, 5), Pattern());
    EXPECT_EQ(Shrink(Pattern(), 70, 50), Pattern());
    EXPECT_TRUE(Shrink(Image(), 1, 1).Empty());
    EXPECT_TRUE(Shrink(Pattern(), 0, 3).Empty());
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

}  // namespace
}  // namespace engine::render
