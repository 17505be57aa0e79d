#include "engine/graphics/sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

TEST_F(SpritePixels, ABakedPictureDrawnSmallGoesToTheCardAtTheSizeItIsSeenAt) {
    Image large(130, 66, engine::Color::FromBytes(10, 200, 30));
    const auto png = engine::render::EncodePng(large);
    Write("Pictures/large.png", std::string(png.begin(), png.end()));
    auto sprite = engine::Resources::Load<engine::Sprite>("Pictures/large");
    ASSERT_TRUE(sprite);
    // Drawn ever larger, then smaller again: the card's copy grows as needed and never shrinks.
    const struct {
        float onScreen;
        glm::ivec2 size;
    } drawings[] = {{0.2F, {33, 17}},   {0.5F, {65, 33}},  {0.3F, {65, 33}},
                    {0.625F, {92, 47}}, {1.0F, {130, 66}}, {0.1F, {130, 66}}};
    for (const auto& drawing : drawings) {
        EXPECT_EQ(sprite->texture(drawing.onScreen).Size(), drawing.size) << "drawn at " << drawing.onScreen;
    }
    EXPECT_EQ(sprite->texture().Read(), large);
    EXPECT_EQ(sprite->size(), engine::Vec2(130, 66));
    EXPECT_FALSE(sprite->holdsPixels());

    // Loaded again, it is shrunk as far as it was last drawn as soon as it is decoded: it keeps no whole pixels,
    // and only a larger drawing reads its file again.
    sprite.reset();
    const auto reload = [] {
        engine::Resources::Unload();
        return engine::Resources::Load<engine::Sprite>("Pictures/large");
    };
    EXPECT_EQ(reload()->texture(0.5F).Size(), glm::ivec2(65, 33));
    const auto again = reload();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->holdsPixels());
    std::filesystem::remove(root() / "Pictures/large.png");
    EXPECT_EQ(again->texture(0.3F).Size(), glm::ivec2(46, 23)) << "from its shrunk pixels, no file needed";
    ExpectError("Pictures/large.png");
    EXPECT_EQ(again->texture(0.5F).Size(), glm::ivec2(65, 33)) << "larger again: from the file";
}

TEST_F(SpritePixels, PicturesThatGoToTheCardWhole) {
    Image large(130, 66, engine::Color::FromBytes(10, 200, 30));
    const auto png = engine::render::EncodePng(large);
    Write("Pictures/large.png", std::string(png.begin(), png.end()));
    const auto cut = engine::Resources::Load<engine::Sprite>("Pictures/large");
    ASSERT_TRUE(cut);
    const auto part = engine::Sprite::Part(*cut, {{0, 0}, {65, 66}});
    EXPECT_EQ(part->texture(0.2F).Size(), glm::ivec2(130, 66)) << "its parts keep their edges";
    const auto made = engine::Sprite::FromImage("made", std::make_shared<Image>(large));
    EXPECT_EQ(made->texture(0.2F).Size(), glm::ivec2(130, 66)) << "made by the program";
    const auto small = engine::Resources::Load<engine::Sprite>("Pictures/tile");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->texture(0.2F).Size(), glm::ivec2(3, 2)) << "too small to matter";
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

}  // namespace
}  // namespace test
