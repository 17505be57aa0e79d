/*
 * Tests the atlas that packs glyph bitmaps into square pages. Add stores a bitmap under a key and
 * returns its entry, Find looks the entry up later, and dirty flags with generations tell an
 * uploader which pages have changed. The tests use tiny pages, so that a few glyphs fill one and
 * single pixels can be checked by hand.
 */
#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/log_guard.h"

namespace engine::text {
namespace {

TEST(GlyphAtlas, FullPageStartsANewOneAndChangesMarkPagesDirty) {
    constexpr int kPage = 32;
    GlyphAtlas atlas(kPage, 1);
    // Each 10 x 10 bitmap takes a 12 x 12 cell because of the one-pixel border on each side. A
    // third cell on a shelf would end at 36, past the page's 32.
    const std::vector<uint8_t> pixels(10 * 10, 200);
    const GlyphBitmap bitmap{10, 10, 1, 9, pixels};

    // Cells of 12x12 go two to a shelf and two shelves to a 32-pixel page.
    for (uint32_t glyph = 0; glyph < 4; ++glyph) ASSERT_NE(atlas.Add({0, glyph, 12}, bitmap), nullptr);
    EXPECT_EQ(atlas.PageCount(), 1);
    // Clears the page's dirty flag, so that the checks below can show that the fifth glyph leaves
    // page 0 alone.
    atlas.MarkUploaded(0);
    const uint64_t generation = atlas.Page(0).generation;

    const AtlasGlyph* fifth = atlas.Add({0, 4, 12}, bitmap);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->page, 1);
    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_TRUE(atlas.Page(1).dirty);
    EXPECT_FALSE(atlas.Page(0).dirty);
    EXPECT_EQ(atlas.Page(0).generation, generation);

    // Adding a known glyph again changes nothing.
    EXPECT_EQ(atlas.Add({0, 4, 12}, bitmap), fifth);
    EXPECT_EQ(atlas.Find({0, 4, 12}), fifth);
    // Only the last number of the key differs, and that is enough to make it another glyph.
    EXPECT_EQ(atlas.Find({0, 4, 13}), nullptr);
    EXPECT_EQ(atlas.GlyphCount(), 5);
}

TEST(GlyphAtlas, StoresRowsBottomUpInsideATransparentBorder) {
    GlyphAtlas atlas(16, 1);
    // Two rows: the top one full, the bottom one empty.
    const std::vector<uint8_t> pixels{255, 255, 0, 0};
    const AtlasGlyph* glyph = atlas.Add({0, 1, 8}, {2, 2, 3, 7, pixels});
    ASSERT_NE(glyph, nullptr);
    // The border is part of the entry: the width grows from 2 to 4, left moves from 3 to 2 and top
    // from 7 to 8.
    EXPECT_EQ(glyph->width, 4);
    EXPECT_EQ(glyph->left, 2);
    EXPECT_EQ(glyph->top, 8);
    const AtlasPage& page = atlas.Page(0);
    // The uv rectangle is in fractions of the page, so multiplying by the page size of 16 gives
    // pixels.
    const int x = static_cast<int>(glyph->uv.min.x * 16);
    const int y = static_cast<int>(glyph->uv.min.y * 16);
    // Rows count upwards from the bottom of the cell, border included, so row 1 is the bitmap's
    // lowest row although it comes last in the input.
    const auto at = [&](int column, int row) {
        const int index = (y + row) * 16 + x + column;
        return page.pixels[static_cast<size_t>(index)];
    };
    EXPECT_EQ(at(0, 0), 0);  // border
    EXPECT_EQ(at(1, 1), 0);  // the bitmap's bottom row
    EXPECT_EQ(at(1, 2), 255);
    EXPECT_EQ(at(2, 2), 255);
    EXPECT_EQ(at(1, 3), 0);  // border
    EXPECT_FLOAT_EQ(glyph->uv.size.x, 4.0F / 16);
}

TEST(GlyphAtlas, RefusesAGlyphLargerThanAPageOrShortOfPixels) {
    GlyphAtlas atlas(16, 1);
    const std::vector<uint8_t> pixels(20 * 4, 1);
    // A width of 20 cannot go on a 16-pixel page. Add returns null, but the refusal is remembered:
    // Find then gives an entry whose page is -1, and no page was made.
    EXPECT_EQ(atlas.Add({0, 1, 20}, {20, 4, 0, 4, pixels}), nullptr);
    EXPECT_EQ(atlas.PageCount(), 0);
    ASSERT_NE(atlas.Find({0, 1, 20}), nullptr);
    EXPECT_EQ(atlas.Find({0, 1, 20})->page, -1);
    ::test::ExpectError("fewer pixels");
    // 9 x 9 needs 81 pixels and only 80 are given. With its border the glyph would fit the page,
    // so the pixel count alone is the reason for refusal.
    EXPECT_EQ(atlas.Add({0, 3, 20}, {9, 9, 0, 9, pixels}), nullptr);
    // A glyph with no pixels needs no room.
    const AtlasGlyph* space = atlas.Add({0, 2, 20}, {});
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->page, -1);
}

}  // namespace
}  // namespace engine::text
