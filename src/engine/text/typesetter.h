#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/text_style.h"

namespace engine::text {

class FontLibrary;
class GlyphAtlas;

/// One glyph to draw: `rect` in box-local units (y up, origin at the box's bottom left), `uv` on atlas page `page`
/// (0 to 1, `uv.min` at the glyph's bottom left like `rect.min`), tinted by `color`.
struct GlyphQuad {
    Rect rect{};
    int page = 0;
    Rect uv{};
    Color color{};
    /// The font's glyph number; 0 is the font's "missing" box.
    uint32_t glyph = 0;
    /// Byte offset, in the text given, of the first character the glyph stands for.
    uint32_t source = 0;
};

struct TextLayout {
    /// In drawing order, left to right and line by line. Spaces have none.
    std::vector<GlyphQuad> quads;
    /// The lines shown: the widest line's width (trailing spaces left out) and the height from the first line's
    /// ascent to the last line's descent.
    Vec2 size{};
    int line_count = 0;
    /// The size used, in pixels per em: the style's, or the one best fit chose.
    float font_size = 0;
    /// Lines or characters were dropped to fit the box.
    bool truncated = false;
    /// Characters no installed font has; they show the missing box.
    int missing_glyphs = 0;
};

/// Lays out labels: reads tags, picks a font per character cluster (the style's family where it has the character,
/// else a fallback), shapes each run with HarfBuzz, breaks lines, aligns them in the box and rasterises the glyphs
/// into the atlas. Glyphs go left to right in the order given, whatever the script: the caller reorders
/// right-to-left text. Main thread only; keeps a small cache of shaped texts.
class Typesetter {
public:
    Typesetter(FontLibrary& fonts, GlyphAtlas& atlas);
    ~Typesetter();
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    /// `box` is the label's width and height, in the units of the style's sizes.
    TextLayout Layout(std::string_view text, const TextStyle& style, Vec2 box);

    /// The size the text takes at the style's `size` when wrapped at `width_limit` (no wrapping when it is infinite,
    /// not positive, or the style does not wrap): the width and height a layout in a box that wide reports.
    Vec2 Measure(std::string_view text, const TextStyle& style,
                 float width_limit = std::numeric_limits<float>::infinity());

    /// The size, in pixels per em, at which a glyph drawn at `size` is rasterised.
    static int RasterSize(float size);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::text
