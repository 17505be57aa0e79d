#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "engine/text/glyph_atlas.h"

namespace engine::text {

/// One glyph out of the shaper, in font units (units per em), left to right.
struct ShapedGlyph {
    uint32_t glyph = 0;
    /// Index, within the shaped span, of the first character this glyph stands for.
    uint32_t cluster = 0;
    int32_t advance = 0;
    int32_t offset_x = 0;
    int32_t offset_y = 0;
};

/// A loaded font file: FreeType for outlines, HarfBuzz for shaping. Metrics are in font units.
class FontFace {
public:
    FontFace(FT_Library library, const std::string& path, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool Loaded() const { return ft_ != nullptr && hb_ != nullptr; }
    bool Covers(char32_t codepoint) const;
    uint32_t GlyphFor(char32_t codepoint) const;

    /// The face's own design, not what is faked for it.
    bool Bold() const { return bold_; }
    bool Italic() const { return italic_; }

    float UnitsPerEm() const { return static_cast<float>(units_per_em_); }
    /// Above the baseline, positive.
    float Ascender() const { return static_cast<float>(ascender_); }
    /// Below the baseline, positive.
    float Descender() const { return static_cast<float>(descender_); }
    /// Baseline to baseline.
    float LineHeight() const { return static_cast<float>(line_height_); }

    /// Shapes left to right whatever the script, so that text keeps the order it was given in.
    void Shape(std::span<const char32_t> text, hb_script_t script, std::vector<ShapedGlyph>& out) const;

    /// Renders a glyph at `pixel_size` pixels per em, thickened and slanted when asked; `out` views `pixels`.
    bool Rasterize(uint32_t glyph, int pixel_size, bool embolden, bool slant, std::vector<uint8_t>& pixels,
                   GlyphBitmap& out);

private:
    FT_Face ft_ = nullptr;
    hb_font_t* hb_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    int units_per_em_ = 1000;
    int ascender_ = 800;
    int descender_ = 200;
    int line_height_ = 1200;
    bool bold_ = false;
    bool italic_ = false;
};

/// How much synthetic bold widens each glyph, as a fraction of the em.
inline constexpr float kSyntheticBoldEm = 0.04F;
/// The horizontal shear of synthetic italic: x moves by this much per unit of height.
inline constexpr float kSyntheticSlant = 0.2F;

}  // namespace engine::text
