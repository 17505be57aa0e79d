/*
 * Opens one font file twice, with FreeType to draw glyphs and with HarfBuzz to map and shape text;
 * both use the same glyph numbers, so what Shape or GlyphFor returns can go to Rasterize. Shape is
 * const but refills the shared buffer_, and Rasterize changes the size and glyph slot of ft_, so
 * calls on one face must not overlap. The face must be destroyed before the FreeType library it
 * came from.
 */
#include "engine/text/backend/font_face.h"

#include <cmath>
#include <cstring>

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace engine::text {
namespace {

constexpr int kFixedOne = 1 << 16;  // 16.16 fixed point
constexpr float kSubpixels = 64;    // 26.6 fixed point
constexpr int kSemiBold = 600;      // the OpenType weight class from which a face counts as bold

}  // namespace

FontFace::FontFace(FT_Library library, const std::string& path, int index) {
    if (FT_New_Face(library, path.c_str(), index, &ft_) != 0) {
        ft_ = nullptr;
        return;
    }
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (blob == nullptr) return;
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    // The font keeps its own reference to the face, and the face to the blob, so only the local
    // references are dropped.
    hb_blob_destroy(blob);
    hb_ = hb_font_create(face);
    hb_face_destroy(face);
    buffer_ = hb_buffer_create();

    units_per_em_ = ft_->units_per_EM > 0 ? ft_->units_per_EM : 1000;
    ascender_ = ft_->ascender;
    descender_ = -ft_->descender;
    // FreeType's descender is negative below the baseline. With 800, -200 and a height of 900, the
    // line height becomes max(900, 1000) = 1000.
    line_height_ = std::max<int>(ft_->height, ascender_ + descender_);
    if (ascender_ <= 0) ascender_ = units_per_em_ * 4 / 5;
    if (descender_ < 0) descender_ = 0;

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft_, FT_SFNT_OS2));
    bold_ = (ft_->style_flags & FT_STYLE_FLAG_BOLD) != 0 || (os2 != nullptr && os2->usWeightClass >= kSemiBold);
    italic_ = (ft_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}

FontFace::~FontFace() {
    if (buffer_ != nullptr) hb_buffer_destroy(buffer_);
    if (hb_ != nullptr) hb_font_destroy(hb_);
    if (ft_ != nullptr) FT_Done_Face(ft_);
}

bool FontFace::Covers(char32_t codepoint) const {
    return GlyphFor(codepoint) != 0;
}

uint32_t FontFace::GlyphFor(char32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's missing-glyph shape, so 0 means not covered.
    if (hb_ == nullptr || !hb_font_get_nominal_glyph(hb_, codepoint, &glyph)) return 0;
    return glyph;
}

void FontFace::Shape(std::span<const char32_t> text, hb_script_t script, std::vector<ShapedGlyph>& out) const {
    out.clear();
    if (hb_ == nullptr || text.empty()) return;
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                        static_cast<int>(text.size()));
    // Clearing the buffer also resets its direction and script, so both are set on each call; the
    // guess then fills only what is still unset, such as the language.
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, script);
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(hb_, buffer_, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        out.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance, positions[i].x_offset,
                       positions[i].y_offset});
    }
}

bool FontFace::Rasterize(uint32_t glyph, int pixel_size, bool embolden, bool slant, std::vector<uint8_t>& pixels,
                         GlyphBitmap& out) {
    out = {};
    if (ft_ == nullptr || FT_Set_Pixel_Sizes(ft_, 0, static_cast<FT_UInt>(pixel_size)) != 0) return false;
    if (FT_Load_Glyph(ft_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = ft_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (embolden) {
            const auto strength = static_cast<FT_Pos>(std::lround(kSyntheticBoldEm * pixel_size * kSubpixels));
            FT_Outline_Embolden(&slot->outline, strength);
            // Emboldening grows the outline rightwards, so half the strength is taken back to keep
            // it centred. At 50 pixels the strength is 0.04 * 50 * 64 = 128, or 2 pixels, and the
            // shift is 1.
            FT_Outline_Translate(&slot->outline, -strength / 2, 0);
        }
        if (slant) {
            // x gains 0.2 * y: a point 10 pixels above the baseline moves 2 to the right, and one
            // on it stays.
            FT_Matrix shear{kFixedOne, static_cast<FT_Fixed>(kSyntheticSlant * kFixedOne), 0, kFixedOne};
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;

    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int row = 0; row < out.height; ++row) {
        // pitch is the step between rows and may exceed the width or be negative, so rows are
        // copied one by one into a tight array.
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(out.width), source,
                    static_cast<size_t>(out.width));
    }
    // Set after the resize, which may move the storage.
    out.pixels = pixels;
    return true;
}

}  // namespace engine::text
