/*
 * Writes a small two-coloured sheet and atlas files describing it, then loads the atlases by
 * resource path. One test reads sprites by name and checks their size, pivot and place in the
 * picture; the other feeds in broken descriptions and expects no atlas and an error saying where
 * the fault is. The sheet and both loaders are set up before each test, since the atlases refer to
 * the picture by its path.
 */
#include "engine/graphics/sprite_atlas.h"

#include <gmock/gmock.h>

#include "engine/render/image.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

class Atlas : public WorldTest {
protected:
    void SetUp() override {
        engine::RegisterSpriteLoader();
        engine::RegisterSpriteAtlasLoader();
        // A 4x2 sheet: red on the left half, blue on the right.
        engine::render::Image sheet(4, 2, engine::Color::FromBytes(255, 0, 0));
        for (int y = 0; y < 2; ++y) {
            for (int x = 2; x < 4; ++x) {
                auto* p = sheet.At(x, y);
                p[0] = 0;
                p[2] = 255;
            }
        }
        const auto png = engine::render::EncodePng(sheet);
        Write("Sheets/fruit.png", std::string(png.begin(), png.end()));
    }
};

TEST_F(Atlas, PartsOfOnePictureAndWholePicturesLoadByName) {
    Write("Sheets/fruit.atlas.json", R"({"picture": "Sheets/fruit", "sprites": [
        {"name": "cherry", "rect": [0, 0, 2, 2]}, {"name": "berry", "rect": [2, 0, 2, 2], "pivot": [0, 1]}]})");
    Write("Sheets/whole.atlas.json", R"({"sprites": [{"name": "all", "picture": "Sheets/fruit"}]})");
    const auto atlas = engine::Resources::Load<engine::SpriteAtlas>("Sheets/fruit");
    ASSERT_TRUE(atlas);
    // The names come sorted: "cherry" stands first in the file.
    EXPECT_THAT(atlas->Names(), ::testing::ElementsAre("berry", "cherry"));
    const auto berry = atlas->GetSprite("berry");
    ASSERT_TRUE(berry);
    EXPECT_EQ(berry->size(), engine::Vec2(2, 2));
    EXPECT_EQ(berry->pivot(), engine::Vec2(0, 1));
    // The part starts at pixel 2 of a sheet 4 wide, so 2 / 4 = 0.5.
    EXPECT_EQ(berry->uv().min.x, 0.5F);
    EXPECT_EQ(atlas->GetSprite("plum"), nullptr);
    const auto whole = engine::Resources::Load<engine::SpriteAtlas>("Sheets/whole");
    ASSERT_TRUE(whole);
    // Without a rect the sprite is the whole picture.
    EXPECT_EQ(whole->GetSprite("all")->size(), engine::Vec2(4, 2));
}

TEST_F(Atlas, ABrokenAtlasNamesItsFileAndPlace) {
    // Each text goes with words its error must hold. The rect case starts at 3 and is 2 wide, so
    // it ends at 5, past the sheet's width of 4.
    const std::pair<std::string_view, std::string_view> broken[] = {
        {R"([1, 2])", "Sheets/bad.atlas.json: top"},
        {R"({"picture": "Sheets/none", "sprites": []})", "no picture [Sheets/none]"},
        {R"({"picture": "Sheets/fruit", "sprites": [{"name": "x", "rect": [3, 0, 2, 2]}]})", "sprites[0]: the rect"},
        {R"({"sprites": [{"rect": [0, 0, 1, 1]}]})", "sprites[0]: each sprite has a \"name\""},
        {R"({"sprites": [{"name": "x"}]})", "sprites[0]: a sprite is"},
    };
    for (const auto& [text, error] : broken) {
        Write("Sheets/bad.atlas.json", text);
        // All cases share one path, so what was loaded is dropped before the new text is read.
        engine::Resources::Unload();
        ExpectError(error);
        EXPECT_EQ(engine::Resources::Load<engine::SpriteAtlas>("Sheets/bad"), nullptr) << text;
    }
}

}  // namespace
}  // namespace test
