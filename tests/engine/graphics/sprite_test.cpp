#include "engine/graphics/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

    // Hit tests read the file again once and keep its alpha alone; the pixels themselves come back whole.
    EXPECT_FLOAT_EQ(part->AlphaAt({0.5F, 0.5F}), 1);
    std::filesystem::remove(root() / "Pictures/tile.png");
    EXPECT_FLOAT_EQ(sprite->AlphaAt({0.9F, 0.5F}), 0);
    EXPECT_FLOAT_EQ(sprite->AlphaAt({0.1F, 0.5F}), 1);
    EXPECT_FALSE(sprite->holdsPixels());
    const auto png = engine::render::EncodePng(picture_);
    Write("Pictures/tile.png", std::string(png.begin(), png.end()));
    EXPECT_EQ(sprite->image(), picture_);
    EXPECT_TRUE(sprite->holdsPixels());
    EXPECT_EQ(sprite->texture().Read(), picture_);
}

TEST_F(SpritePixels, OnASmallerScreenABakedPictureKeepsFewerPixelsYetCountsInItsOwn) {
    // Opaque green on the left half, clear on the right.
    Image large(600, 300, engine::Color::FromBytes(10, 200, 30, 0));
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < 300; ++x) large.At(x, y)[3] = 255;
    }
    const auto png = engine::render::EncodePng(large);
    Write("Pictures/large.png", std::string(png.begin(), png.end()));
    engine::Sprite::SetDecodeScale(0.5F);
    const auto sprite = engine::Resources::Load<engine::Sprite>("Pictures/large");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), engine::Vec2(600, 300));
    EXPECT_EQ(sprite->texture().Size(), glm::ivec2(300, 150));
    const auto part = engine::Sprite::Part(*sprite, {{300, 0}, {300, 150}});
    EXPECT_EQ(part->uv(), (engine::Rect{{0.5F, 0}, {0.5F, 0.5F}}));
    const struct {
        engine::Vec2 at;
        float alpha;
    } hits[] = {{{0.1F, 0.5F}, 1}, {{0.49F, 0.9F}, 1}, {{0.51F, 0.1F}, 0}, {{0.9F, 0.5F}, 0}};
    for (const auto& hit : hits) EXPECT_FLOAT_EQ(sprite->AlphaAt(hit.at), hit.alpha) << hit.at.x;
    EXPECT_FLOAT_EQ(part->AlphaAt({0.1F, 0.1F}), 0);
    EXPECT_FALSE(sprite->holdsPixels());
    EXPECT_EQ(sprite->ImageLater().Take(), large) << "all of its pixels, read on a worker";
    EXPECT_FALSE(sprite->holdsPixels()) << "and not kept";
    EXPECT_EQ(sprite->image(), large) << "all of its pixels, for those that edit or cut it";

    // A small picture goes whole: it saves little, and small ones are those drawn larger than they are.
    const auto small = engine::Resources::Load<engine::Sprite>("Pictures/tile");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->texture().Read(), picture_);
}

TEST_F(SpritePixels, PicturesDecodedAheadThatNothingUsedGoAtTheSecondSceneChange) {
    const auto png = engine::render::EncodePng(picture_);
    for (const char* name : {"unused", "drawn", "edited", "named"}) {
        Write(std::string("Pictures/") + name + ".png", std::string(png.begin(), png.end()));
    }
    const auto unused = engine::Resources::Load<engine::Sprite>("Pictures/unused");
    const auto drawn = engine::Resources::Load<engine::Sprite>("Pictures/drawn");
    const auto edited = engine::Resources::Load<engine::Sprite>("Pictures/edited");
    const auto named = engine::Resources::Load<engine::Sprite>("Pictures/named");
    ASSERT_TRUE(unused && drawn && edited && named);
    engine::Sprite::LetGoOfUndrawn();  // the change whose scene they were decoded for
    EXPECT_TRUE(unused->holdsPixels());
    drawn->texture();
    edited->image();
    // The next scene names one that its own scene never showed: it keeps the pixels it holds for that scene.
    engine::Resources::Prefetch({"Pictures/named"});
    engine::Sprite::LetGoOfUndrawn();
    EXPECT_FALSE(unused->holdsPixels());
    EXPECT_TRUE(edited->holdsPixels()) << "what the program read stays";
    EXPECT_TRUE(named->holdsPixels());
    engine::Sprite::LetGoOfUndrawn();
    EXPECT_FALSE(named->holdsPixels()) << "and lets go of them if that scene does not show it either";
    // A scene about to show them again names them: the one that let go decodes its pixels ahead once more, and goes
    // again if that scene does not use it either; the one on the card has what it needs.
    engine::Resources::Prefetch({"Pictures/unused", "Pictures/drawn"});
    EXPECT_TRUE(unused->holdsPixels());
    EXPECT_FALSE(drawn->holdsPixels());
    engine::Sprite::LetGoOfUndrawn();
    engine::Sprite::LetGoOfUndrawn();
    EXPECT_FALSE(unused->holdsPixels());
    EXPECT_EQ(unused->texture().Read(), picture_) << "and the file gives them back when they are drawn";
    EXPECT_EQ(drawn->texture().Read(), picture_);
}

TEST_F(SpritePixels, APictureLoadedAheadOfItsSceneGivesTheSamePixelsToWhateverReadsItFirst) {
    // Decoded on a worker with its rows in the card's order: each way in must still find them the right way up.
    const struct {
        const char* reader;
        std::function<void(const engine::Sprite&)> read;
    } readers[] = {
        {"drawing", [](const engine::Sprite& sprite) { sprite.texture(); }},
        {"a hit test",
         [](const engine::Sprite& sprite) {
             EXPECT_FLOAT_EQ(sprite.AlphaAt({0.1F, 0.9F}), 1);
             EXPECT_FLOAT_EQ(sprite.AlphaAt({0.9F, 0.1F}), 0);
         }},
        {"a worker", [this](const engine::Sprite& sprite) { EXPECT_EQ(sprite.ImageLater().Take(), picture_); }},
        {"an edit", [this](const engine::Sprite& sprite) { EXPECT_EQ(sprite.image(), picture_); }},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.reader);
        engine::Resources::Unload();
        const auto batch = engine::Resources::StartPrefetch({"Pictures/tile"});
        engine::Resources::Keep(*batch);
        const auto sprite = engine::Resources::Load<engine::Sprite>("Pictures/tile");
        ASSERT_TRUE(sprite && sprite->holdsPixels());
        reader.read(*sprite);
        EXPECT_EQ(sprite->texture().Read(), picture_);
        EXPECT_EQ(sprite->image(), picture_);
    }
}

TEST_F(SpritePixels, PixelsThatNoFileHoldsStayInMemory) {
    Image bottom_up = picture_;
    bottom_up.TurnOver();
    const std::shared_ptr<engine::Sprite> made[] = {
        engine::Sprite::FromImage("made", std::make_shared<Image>(picture_)),
        engine::Sprite::FromRowsBottomUp("made bottom up", std::make_shared<Image>(bottom_up)),
    };
    for (const auto& sprite : made) {
        SCOPED_TRACE(sprite->name());
        ASSERT_TRUE(sprite->texture().IsLive());
        EXPECT_EQ(sprite->texture().Read(), picture_);
        EXPECT_TRUE(sprite->holdsPixels());
        EXPECT_FLOAT_EQ(sprite->AlphaAt({0.1F, 0.9F}), 1);
        EXPECT_EQ(sprite->image(), picture_);
    }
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
