#include "engine/graphics/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using engine::render::Image;

/// A baked picture on disk, and a graphics context to draw it with.
class SpritePixels : public WorldTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window_ = engine::platform::Window::Open({.size = {16, 16}, .headless = true}, error);
        ASSERT_TRUE(window_) << error;
        renderer_ = engine::render::Renderer::Create(error);
        ASSERT_TRUE(renderer_) << error;
        engine::RegisterSpriteLoader();
        // Opaque on the left column, clear elsewhere, and every pixel different.
        for (int y = 0; y < picture_.height; ++y) {
            for (int x = 0; x < picture_.width; ++x) {
                std::uint8_t* p = picture_.At(x, y);
                p[0] = static_cast<std::uint8_t>(40 * x);
                p[1] = static_cast<std::uint8_t>(60 * y);
                p[2] = 7;
                p[3] = x == 0 ? 255 : 0;
            }
        }
        const auto png = engine::render::EncodePng(picture_);
        Write("Pictures/tile.png", std::string(png.begin(), png.end()));
    }

    void TearDown() override {
        engine::Resources::Unload();
        renderer_.reset();
        window_.reset();
    }

    Image picture_{3, 2};
    std::unique_ptr<engine::platform::Window> window_;
    std::unique_ptr<engine::render::Renderer> renderer_;
};

TEST_F(SpritePixels, ABakedPictureLeavesItsPixelsToTheCardAndGetsThemBack) {
    const auto sprite = engine::Resources::Load<engine::Sprite>("Pictures/tile");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->holdsPixels());  // until it is first drawn
    const auto part = engine::Sprite::Part(*sprite, {{0, 0}, {1, 2}});
    ASSERT_TRUE(sprite->texture().IsLive());
    EXPECT_FALSE(sprite->holdsPixels());
    EXPECT_FALSE(part->holdsPixels());  // the parts of a picture share its pixels
    EXPECT_EQ(sprite->texture().Read(), picture_);
    EXPECT_EQ(sprite->size(), engine::Vec2(3, 2));
    EXPECT_EQ(part->uv().size, engine::Vec2(1.0F / 3, 1));

    // Hit tests and the pixels themselves read the file again, and keep what they read.
    EXPECT_FLOAT_EQ(part->AlphaAt({0.5F, 0.5F}), 1);
    EXPECT_FLOAT_EQ(sprite->AlphaAt({0.9F, 0.5F}), 0);
    EXPECT_TRUE(sprite->holdsPixels());
    EXPECT_EQ(sprite->image(), picture_);
    EXPECT_EQ(sprite->texture().Read(), picture_);
}

TEST_F(SpritePixels, PixelsThatNoFileHoldsStayInMemory) {
    const auto sprite = engine::Sprite::FromImage("made", std::make_shared<Image>(picture_));
    ASSERT_TRUE(sprite->texture().IsLive());
    EXPECT_TRUE(sprite->holdsPixels());
    EXPECT_EQ(sprite->image(), picture_);
}

TEST_F(SpritePixels, APictureThatWentWhileItsPixelsWereOnTheCardIsBlankWithAnError) {
    const auto sprite = engine::Resources::Load<engine::Sprite>("Pictures/tile");
    ASSERT_TRUE(sprite && sprite->texture().IsLive());
    Write("Pictures/tile.png", "not a picture");
    ExpectError("Pictures/tile.png");
    EXPECT_EQ(sprite->image(), Image(3, 2));
    EXPECT_EQ(sprite->AlphaAt({0.1F, 0.5F}), 0);
}

TEST_F(SpritePixels, APictureKnowsItsSizeAtOnceAndBrokenPixelsAreBlankWithAnError) {
    auto png = engine::render::EncodePng(picture_);
    // The compressed pixels' own header, which only decoding looks at.
    const auto data = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1) + 4;
    *data = 0xFF;
    Write("Pictures/garbled.png", std::string(png.begin(), png.end()));
    const auto sprite = engine::Resources::Load<engine::Sprite>("Pictures/garbled");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), engine::Vec2(3, 2));
    EXPECT_TRUE(sprite->holdsPixels());
    ExpectError("Pictures/garbled.png");
    EXPECT_EQ(sprite->image(), Image(3, 2));
    EXPECT_TRUE(sprite->texture().IsLive());
}

}  // namespace
}  // namespace test
