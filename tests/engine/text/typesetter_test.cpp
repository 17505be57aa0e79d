/*
 * Checks how text becomes positioned glyph quads: order, alignment, wrapping, size fitting,
 * rich-text tags, overflow and sharing of rasterised glyphs. Each test lays text out through a
 * TextKit and reads the quads, whose source is the byte offset of the character in the text given,
 * tags included. The y axis points up, so later lines have smaller y. Expected positions are taken
 * from other measurements by the same typesetter, not from fixed numbers, so the tests do not
 * depend on a font's exact metrics.
 */
#include "engine/text/typesetter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/text/text_fixture.h"

namespace engine::text {
namespace {

using test::InkBounds;
using test::QuadsAt;
using test::TextKit;

// Wide enough that the short samples stay on one line.
constexpr Vec2 kWideBox{1000, 200};

TEST(Typesetter, EveryScriptRendersWithoutTheMissingBox) {
    TextKit kit;
    const std::string samples[] = {"Привет, мир", "你好世界", "Ελληνικά", "שלום",
                                   "नमस्ते",        "สวัสดี",     "مرحبا",    "Pizza 中 ok"};
    for (const std::string& text : samples) {
        const TextLayout layout = kit.Layout(text, {}, kWideBox);
        EXPECT_EQ(layout.missing_glyphs, 0) << text;
        ASSERT_FALSE(layout.quads.empty()) << text;
        // By OpenType convention glyph 0 is the font's box for a missing character.
        for (const GlyphQuad& quad : layout.quads) EXPECT_NE(quad.glyph, 0U) << text;
    }
}

TEST(Typesetter, GlyphsGoLeftToRightInTheOrderGiven) {
    TextKit kit;
    // Hebrew as given: no reordering, the first character leftmost.
    const TextLayout layout = kit.Layout("אבג", {}, kWideBox);
    ASSERT_EQ(layout.quads.size(), 3U);
    EXPECT_EQ(layout.quads[0].source, 0U);
    EXPECT_LT(layout.quads[0].rect.min.x, layout.quads[1].rect.min.x);
    EXPECT_LT(layout.quads[1].rect.min.x, layout.quads[2].rect.min.x);
}

TEST(Typesetter, AlignmentMovesLinesByTheRoomLeft) {
    TextKit kit;
    TextStyle style;
    const Vec2 box{500, 300};
    const TextLayout left = kit.Layout("Zelu", style, box);
    // What the text leaves free in the box. Centred text moves by half of it and right-aligned
    // text by all of it; lower lines move by a negative amount because y grows upwards.
    const Vec2 room = box - left.size;
    ASSERT_GT(room.x, 0);
    ASSERT_GT(room.y, 0);

    struct Case {
        Alignment alignment;
        Vec2 shift;
    };
    const Case cases[] = {{Alignment::UpperCenter, {room.x / 2, 0}},
                          {Alignment::UpperRight, {room.x, 0}},
                          {Alignment::MiddleLeft, {0, -room.y / 2}},
                          {Alignment::LowerRight, {room.x, -room.y}}};
    for (const Case& c : cases) {
        style.alignment = c.alignment;
        const TextLayout moved = kit.Layout("Zelu", style, box);
        ASSERT_EQ(moved.quads.size(), left.quads.size());
        for (size_t i = 0; i < moved.quads.size(); ++i) {
            EXPECT_NEAR(moved.quads[i].rect.min.x - left.quads[i].rect.min.x, c.shift.x, 1e-3);
            EXPECT_NEAR(moved.quads[i].rect.min.y - left.quads[i].rect.min.y, c.shift.y, 1e-3);
        }
    }
    // Upper left text starts at the box's top left.
    EXPECT_NEAR(InkBounds(left).Max().y, box.y, 0.3F * style.size);
    // Ink rarely starts exactly at the pen position, hence a tolerance proportional to the font
    // size.
    EXPECT_LT(InkBounds(left).min.x, 0.2F * style.size);
}

TEST(Typesetter, WrapsAtSpacesAndBetweenChineseCharacters) {
    TextKit kit;
    TextStyle style;
    // The width of exactly two words, so a box one unit wider holds two of them and not the third.
    const float word = kit.typesetter.Measure("pizza pizza", style).x;

    const TextLayout layout = kit.Layout("pizza pizza pizza", style, {word + 1, 500});
    EXPECT_EQ(layout.line_count, 2);
    // The third word (byte 12) starts the second line at the left edge; the second stays on the first.
    const auto third = QuadsAt(layout, 12);
    // Each "pizza " takes six bytes, which puts the words at 0, 6 and 12.
    const auto second = QuadsAt(layout, 6);
    ASSERT_EQ(third.size(), 1U);
    ASSERT_EQ(second.size(), 1U);
    EXPECT_LT(third[0].rect.min.y, second[0].rect.min.y - style.size * 0.5F);
    EXPECT_LT(third[0].rect.min.x, layout.quads[0].rect.min.x + 1);
    EXPECT_LE(layout.size.x, word + 1);

    style.wrap = false;
    EXPECT_EQ(kit.Layout("pizza pizza pizza", style, {word + 1, 500}).line_count, 1);

    style.wrap = true;
    // The same trick without spaces: six characters in a box for two must break between characters
    // into three lines.
    const float two = kit.typesetter.Measure("你好", style).x;
    const TextLayout chinese = kit.Layout("你好世界和平", style, {two + 1, 500});
    EXPECT_EQ(chinese.line_count, 3);

    // The blank line between the two newlines counts as a line.
    EXPECT_EQ(kit.Layout("one\ntwo\n\nfour", style, kWideBox).line_count, 4);
}

TEST(Typesetter, BestFitTakesTheLargestSizeThatFits) {
    TextKit kit;
    TextStyle style;
    style.best_fit = true;
    style.min_size = 8;
    style.max_size = 80;
    const Vec2 box{300, 120};

    const TextLayout short_text = kit.Layout("Pizza", style, box);
    // The longer text must settle for a smaller size, as both have the same box and limits.
    const TextLayout long_text = kit.Layout("Pizza with cheese, tomato and olives for everyone", style, box);
    EXPECT_LT(long_text.font_size, short_text.font_size);
    for (const TextLayout* layout : {&short_text, &long_text}) {
        EXPECT_GE(layout->font_size, style.min_size);
        EXPECT_LE(layout->font_size, style.max_size);
        EXPECT_LE(layout->size.x, box.x);
        EXPECT_LE(layout->size.y, box.y);
        const Rect ink = InkBounds(*layout);
        // The ink gets one unit of slack on each side, since a quad may reach slightly past the
        // measured text.
        EXPECT_GE(ink.min.x, -1);
        EXPECT_GE(ink.min.y, -1);
        EXPECT_LE(ink.Max().x, box.x + 1);
        EXPECT_LE(ink.Max().y, box.y + 1);
        // One pixel more would not fit.
        if (layout->font_size < style.max_size) {
            // Proves that the size is the largest and not merely one that fits: at one more, with
            // best fit off and the same wrapping width, the text must exceed the box in at least
            // one direction. A layout already at the maximum is exempt.
            TextStyle bigger = style;
            bigger.best_fit = false;
            bigger.size = layout->font_size + 1;
            const Vec2 needed = kit.typesetter.Measure(layout == &short_text ? "Pizza"
                                                                             : "Pizza with cheese, tomato "
                                                                               "and olives for everyone",
                                                       bigger, box.x);
            EXPECT_TRUE(needed.x > box.x || needed.y > box.y) << layout->font_size;
        }
    }
}

TEST(Typesetter, RichTextColoursAndSizesTheRightGlyphs) {
    TextKit kit;
    TextStyle style;
    style.size = 40;
    // Tags take up bytes but produce no quads. The opening colour tag is 17 bytes long, so the
    // second x is at 18; the following ones are at 28, 36, 45 and 56, and these offsets identify
    // the glyphs below.
    const TextLayout layout = kit.Layout("x<color=#ff000080>x<size=80>x</size>x</color>x<size=50%>x", style, kWideBox);
    ASSERT_EQ(layout.quads.size(), 6U);
    // The last two hex digits of the tag are the alpha: 80 is 128.
    const Color red = Color::FromBytes(255, 0, 0, 128);
    const auto color_of = [&](uint32_t source) { return QuadsAt(layout, source).at(0).color; };
    EXPECT_EQ(color_of(0), style.color);
    EXPECT_EQ(color_of(18), red);
    EXPECT_EQ(color_of(28), red);  // nested
    EXPECT_EQ(color_of(36), red);
    EXPECT_EQ(color_of(45), style.color);
    const auto height_of = [&](uint32_t source) { return QuadsAt(layout, source).at(0).rect.size.y; };
    // The size tag gives 80 against the style's 40, a ratio of 2. The tolerance leaves room for
    // glyph quads having whole-pixel borders and edges.
    EXPECT_NEAR(height_of(28) / height_of(18), 2, 0.1);
    // Closing the size tag returns to 40, while the colour around it stays in force.
    EXPECT_NEAR(height_of(36), height_of(18), 1e-3);
    // A percentage is relative: 50% of 40 is 20.
    EXPECT_NEAR(height_of(56) / height_of(45), 0.5, 0.1);

    const TextLayout named = kit.Layout("<color=blue>x</color><b>y</b>", style, kWideBox);
    EXPECT_EQ(named.quads.at(0).color, Color::FromBytes(0, 0, 255));
}

TEST(Typesetter, UnknownMalformedAndUnclosedTagsStayText) {
    TextKit kit;
    TextStyle plain;
    plain.rich_text = false;
    // Reduces a layout to its glyph ids. Ids do not depend on size or colour, so a text with tags
    // can be compared with the text it should show, laid out with rich text off.
    const auto glyphs = [&](std::string_view text, const TextStyle& style) {
        std::vector<uint32_t> ids;
        for (const GlyphQuad& quad : kit.Layout(text, style, kWideBox).quads) ids.push_back(quad.glyph);
        return ids;
    };
    // What each text shows.
    const std::pair<std::string, std::string> cases[] = {
        {"<wave>hi</wave>", "<wave>hi</wave>"},
        {"<color=#zz0000>x", "<color=#zz0000>x"},
        {"<size=big>x", "<size=big>x"},
        {"<size=0>x", "<size=0>x"},
        {"a</b>", "a</b>"},
        {"<color=red", "<color=red"},
        {"<", "<"},
        {"<<i>>", "<>"},
        {"<size=20>open to the end", "open to the end"},
        {"<i>a</b></i>", "a</b>"},
        {"a\tb", "a b"},
    };
    // A tag is taken out only when its name and value are understood and, for a closing tag, when
    // it matches the open one. In "<<i>>" the inner tag goes and the outer brackets stay; a valid
    // opening tag without a closing one applies to the end.
    for (const auto& [text, shown] : cases) EXPECT_EQ(glyphs(text, {}), glyphs(shown, plain)) << text;
    // With rich text off each of the eight characters is drawn, brackets and slash included.
    EXPECT_EQ(glyphs("<b>x</b>", plain).size(), 8U);

    // Sizes compounded a thousand times over stay finite.
    std::string deep;
    // Unlimited, 1.5 to the power of 1000 is about 10^176, far beyond the largest float of about
    // 3.4 x 10^38, and the sizes would become infinite.
    for (int i = 0; i < 1000; ++i) deep += "<size=150%>";
    const TextLayout huge = kit.Layout(deep + "x", {}, kWideBox);
    ASSERT_EQ(huge.quads.size(), 1U);
    EXPECT_TRUE(std::isfinite(huge.size.x) && std::isfinite(huge.quads[0].rect.size.y));
}

TEST(Typesetter, MeasureAgreesWithLayout) {
    TextKit kit;
    TextStyle style;
    style.size = 24;
    const std::pair<std::string, float> cases[] = {
        {"Pizza", 1000}, {"Pizza with cheese and tomato", 150}, {"two\nlines", 1000}, {"你好世界和平", 60}};
    for (const auto& [text, width] : cases) {
        const Vec2 measured = kit.typesetter.Measure(text, style, width);
        // The box is far taller than the text, so only the width shapes the layout, as it does in
        // Measure.
        const TextLayout layout = kit.Layout(text, style, {width, 1000});
        EXPECT_FLOAT_EQ(measured.x, layout.size.x) << text;
        EXPECT_FLOAT_EQ(measured.y, layout.size.y) << text;
        EXPECT_LE(measured.x, width) << text;
    }
    // Empty text has no height either, not even that of one line.
    EXPECT_EQ(kit.typesetter.Measure("", style), Vec2(0, 0));
}

TEST(Typesetter, TruncateAndEllipsisKeepTheTextInsideTheBox) {
    TextKit kit;
    TextStyle style;
    const float line = kit.typesetter.Measure("x", style).y;
    style.overflow = Overflow::Truncate;
    // Room for 2.2 lines: two fit and the third is dropped whole. "three" begins at byte 8, after
    // two words of three letters with their newlines.
    const TextLayout two = kit.Layout("one\ntwo\nthree", style, {500, line * 2.2F});
    EXPECT_EQ(two.line_count, 2);
    EXPECT_TRUE(two.truncated);
    EXPECT_TRUE(QuadsAt(two, 8).empty());

    style.overflow = Overflow::Ellipsis;
    // Without wrapping the label is one line too wide for the box, which forces the cut to happen
    // sideways.
    style.wrap = false;
    const TextLayout cut = kit.Layout("a very long label that cannot fit", style, {200, 100});
    EXPECT_TRUE(cut.truncated);
    EXPECT_LE(cut.size.x, 200);
    ASSERT_FALSE(cut.quads.empty());
    EXPECT_LE(InkBounds(cut).Max().x, 201);
    // The ellipsis is the last glyph and is not a letter of the text.
    const TextLayout plain = kit.Layout("a", style, {200, 100});
    EXPECT_NE(cut.quads.back().glyph, plain.quads.front().glyph);
}

TEST(Typesetter, ItalicIsSlantedWhereTheFaceHasNone) {
    TextKit kit;
    TextStyle style;
    const Rect upright = kit.Layout("I", style, kWideBox).quads.at(0).rect;
    style.italic = true;
    const Rect slanted = kit.Layout("I", style, kWideBox).quads.at(0).rect;
    // Slanting pushes the top of the letter to the right, which widens its quad. The upright "I"
    // is narrow, so the extra width shows clearly.
    EXPECT_GT(slanted.size.x, upright.size.x + style.size * 0.1F);
}

TEST(Typesetter, QuantisedSizesShareGlyphs) {
    TextKit kit;
    TextStyle style;
    // Eight sizes from 30.25 to 32, all exact in binary, so the loop ends on 32 itself. They share
    // one raster size, so the atlas holds three glyphs and not 24.
    for (float size = 30.25F; size <= 32; size += 0.25F) {
        style.size = size;
        kit.Layout("abc", style, kWideBox);
    }
    EXPECT_EQ(kit.atlas.GlyphCount(), 3);
    // Raster sizes round up, in coarser steps as the text grows: 12.5 goes to the next whole
    // number, 30.2 skips 31 and goes to 32, and 256 is the ceiling.
    EXPECT_EQ(Typesetter::RasterSize(30.2F), 32);
    EXPECT_EQ(Typesetter::RasterSize(12.5F), 13);
    EXPECT_EQ(Typesetter::RasterSize(1000), 256);
}

}  // namespace
}  // namespace engine::text
