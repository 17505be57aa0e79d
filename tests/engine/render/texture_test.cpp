/*
 * These tests drive textures through a real graphics context and compare pixels read back with
 * pixels computed on the CPU. They cover partial updates, drawing in a batch, sharing between
 * copies and tracking of opacity. The later ones take the context away, replace it or do without
 * it, and show that a texture then keeps its size but neither reads, updates nor draws.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "support/log_guard.h"

namespace engine::render::test {
namespace {

using TextureTest = GlTest;

// Fills the image with bytes that differ from each other, so a shifted or swapped pixel shows. The
// step of 7 shares no factor with 256, so values repeat only after 256 bytes, and a 5 by 4 image
// has 80. Byte 36 is 253 and byte 37 wraps from 260 to 4.
Image Numbered(int width, int height) {
    Image image(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return image;
}

TEST_F(TextureTest, UpdatesABlockAndReadsItBack) {
    const Image original = Numbered(5, 4);
    Texture texture = Texture::FromImage(original);
    EXPECT_EQ(texture.Size(), glm::ivec2(5, 4));
    EXPECT_EQ(texture.Read(), original);

    const Image block(2, 3, {0, 1, 0, 1});
    // The block ends exactly at both far edges: columns 3 + 2 = 5 and rows 1 + 3 = 4.
    ASSERT_TRUE(texture.Update({3, 1}, block));
    Image expected = original;
    for (int y = 1; y < 4; ++y) {
        for (int x = 3; x < 5; ++x) std::copy(block.At(0, 0), block.At(0, 0) + 4, expected.At(x, y));
    }
    EXPECT_EQ(texture.Read(), expected);

    EXPECT_FALSE(texture.Update({4, 1}, block));  // one column too far right
    EXPECT_FALSE(texture.Update({0, -1}, block));
    EXPECT_EQ(texture.Read(), expected);
}

TEST_F(TextureTest, DrawShowsThePixelsOfItsMomentEvenWhenBatched) {
    Texture texture = Texture::FromImage(Image(1, 1, {1, 0, 0, 1}));
    renderer().BeginFrame(kSize, kBlack);
    const Quad left({{0, 0}, {32, 64}});
    const Quad right({{32, 0}, {32, 64}});
    renderer().Draw(texture, left.vertices, left.indices);
    // The update falls between two draws of the same texture, so the first quad must already be
    // settled as red when the pixels turn green.
    texture.Update(Image(1, 1, {0, 1, 0, 1}));
    renderer().Draw(texture, right.vertices, right.indices);
    renderer().EndFrame();
    const Image image = renderer().ReadPixels();
    EXPECT_TRUE(ColorNear(PixelAt(image, 16, 32), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(image, 48, 32), {0, 1, 0, 1}));
}

TEST_F(TextureTest, CopiesShareOneTextureAndBlankStartsClear) {
    Texture blank = Texture::Blank({3, 2});
    const Texture copy = blank;
    EXPECT_EQ(copy, blank);
    EXPECT_EQ(copy.Read(), Image(3, 2, kClear));
    blank.Update(Image(3, 2, kWhite));
    EXPECT_EQ(copy.Read(), Image(3, 2, kWhite));
    EXPECT_FALSE(Texture::FromImage({}));
    EXPECT_NE(Texture::Blank({3, 2}), blank);
}

TEST_F(TextureTest, KnowsWhetherEveryPixelIsOpaque) {
    Image one_faint(3, 2, kWhite);
    one_faint.At(2, 1)[3] = 254;
    EXPECT_TRUE(Texture::FromImage(Image(3, 2, kWhite)).IsOpaque());
    EXPECT_FALSE(Texture::FromImage(one_faint).IsOpaque());
    EXPECT_FALSE(Texture::Blank({3, 2}).IsOpaque());
    EXPECT_FALSE(Texture().IsOpaque());

    Texture texture = Texture::FromImage(Image(3, 2, kWhite));
    // This covers columns 1 and 2 of both rows and leaves column 0 white.
    ASSERT_TRUE(texture.Update({1, 0}, Image(2, 2, kBlack)));
    EXPECT_TRUE(texture.IsOpaque()) << "opaque pixels over opaque ones";
    ASSERT_TRUE(texture.Update({0, 1}, Image(1, 1, Color{1, 1, 1, 0.5F})));
    EXPECT_FALSE(texture.IsOpaque());
    ASSERT_TRUE(texture.Update(Image(3, 2, kWhite)));
    EXPECT_TRUE(texture.IsOpaque()) << "every pixel replaced by an opaque one";
}

TEST_F(TextureTest, OutlivingTheContextIsHarmless) {
    Texture survivor = Texture::FromImage(Image(2, 2, kWhite));
    RenderTarget target = RenderTarget::Create({4, 4});
    ASSERT_TRUE(survivor.IsLive());
    // The renderer goes before the window, so it can still release what it holds while the context
    // exists.
    renderer_.reset();
    window_.reset();
    EXPECT_FALSE(survivor.IsLive());
    EXPECT_FALSE(target.IsLive());
    EXPECT_EQ(survivor.Size(), glm::ivec2(2, 2));
    EXPECT_TRUE(survivor.Read().Empty());
    EXPECT_FALSE(survivor.Update(Image(1, 1)));
}  // and both are dropped here, with no context

TEST_F(TextureTest, LargerThanTheCardTakesIsDeadWithAnError) {
    ::test::ExpectError("larger than the graphics card takes");
    const Texture huge = Texture::Blank({1 << 20, 1 << 20});
    EXPECT_FALSE(huge.IsLive());
    EXPECT_EQ(huge.Size(), glm::ivec2(1 << 20, 1 << 20));
}

// A plain TEST has no fixture to open a window. The texture still converts to true, because that
// tells only that it has a size and pixels, not that it can be drawn.
TEST(TextureWithoutContext, IsDeadButKeepsItsSize) {
    const Texture early = Texture::FromImage(Image(3, 5, kWhite));
    EXPECT_TRUE(early);
    EXPECT_FALSE(early.IsLive());
    EXPECT_EQ(early.Size(), glm::ivec2(3, 5));
    EXPECT_FALSE(RenderTarget::Create({4, 4}));
    std::string error;
    EXPECT_FALSE(Renderer::Create(error));
    EXPECT_NE(error.find("no graphics context"), std::string::npos);
}

TEST_F(TextureTest, TextureOfAnEarlierContextDrawsNothingInANewOne) {
    const Texture old = Texture::FromImage(Image(1, 1, kWhite));
    TearDown();
    SetUp();
    ASSERT_TRUE(renderer_);
    EXPECT_FALSE(old.IsLive());
    const Quad quad({{0, 0}, {64, 64}});
    renderer().BeginFrame(kSize, kBlack);
    renderer().Draw(old, quad.vertices, quad.indices);
    renderer().EndFrame();
    EXPECT_TRUE(ColorNear(PixelAt(renderer().ReadPixels(), 32, 32), kBlack));
    // The dead texture's draw is dropped before it counts as a draw call, not drawn in black.
    EXPECT_EQ(renderer().DrawCallsLastFrame(), 0);
}

}  // namespace
}  // namespace engine::render::test
