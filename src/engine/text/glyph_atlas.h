#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine::text {

/// What a rasterised glyph is: which glyph of which face, at which size in pixels per em, and how it is faked.
struct GlyphKey {
    int face = 0;
    uint32_t glyph = 0;
    int pixel_size = 0;
    bool bold = false;
    bool italic = false;

    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& key) const {
        const uint64_t packed = (static_cast<uint64_t>(key.face) << 44) ^ (static_cast<uint64_t>(key.glyph) << 12) ^
                                (static_cast<uint64_t>(key.pixel_size) << 2) ^ (key.bold ? 1U : 0U) ^
                                (key.italic ? 2U : 0U);
        return std::hash<uint64_t>{}(packed);
    }
};

/// Coverage, one byte a pixel, rows from top to bottom. `left` and `top` place the top-left pixel relative to the pen
/// on the baseline, in pixels with y up.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::span<const uint8_t> pixels;
};

/// Where a glyph sits in the atlas. The cell includes a transparent border of the atlas's padding on every side, so
/// that filtering never reaches a neighbour; `left`, `top`, `width` and `height` (pixels) describe that whole cell.
/// A glyph without pixels (a space) has `page` -1.
struct AtlasGlyph {
    int page = -1;
    Rect uv{};
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// One square texture's worth of coverage, one byte a pixel. Rows run from bottom to top, as OpenGL takes them, so
/// that a glyph's `uv.min` is its bottom-left corner, like its quad's. `generation` grows with every change;
/// `dirty` stays set until the user calls `MarkUploaded`.
struct AtlasPage {
    int size = 0;
    std::vector<uint8_t> pixels;
    bool dirty = false;
    uint64_t generation = 0;
};

/// Packs glyph bitmaps onto pages in shelves; a full page starts a new one. Nothing is ever evicted, which is why
/// callers rasterise at a few quantised sizes only. Main thread only.
class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 1024;
    static constexpr int kDefaultPadding = 1;

    explicit GlyphAtlas(int page_size = kDefaultPageSize, int padding = kDefaultPadding);

    /// Null when the glyph was never added.
    const AtlasGlyph* Find(const GlyphKey& key) const;
    /// Copies the bitmap in (or finds it when already there). Null, with a warning, when the glyph is larger than a
    /// page: the key is then kept as a glyph without pixels. Null, with an error, when `pixels` is shorter than the
    /// size says.
    const AtlasGlyph* Add(const GlyphKey& key, const GlyphBitmap& bitmap);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const AtlasPage& Page(int page) const { return pages_.at(static_cast<size_t>(page)); }
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }
    /// Clears the page's dirty flag once its pixels have been copied to a texture.
    void MarkUploaded(int page);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };
    struct PagePacking {
        std::vector<Shelf> shelves;
        int used_height = 0;
    };

    bool Place(int width, int height, int& page, int& x, int& y);
    bool PlaceOn(PagePacking& packing, int width, int height, int& x, int& y) const;

    int page_size_;
    int padding_;
    std::vector<AtlasPage> pages_;
    std::vector<PagePacking> packing_;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs_;
};

}  // namespace engine::text
