/*
 * Packs glyph bitmaps into square pages and remembers where each one went. Add returns a known
 * glyph at once; otherwise it has Place reserve a padded cell, copies the pixels in and records
 * the cell's position and texture coordinates. Place offers the cell to each page through PlaceOn
 * and opens a new page when none has room. pages_ and packing_ grow together, so one index serves
 * both.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine::text {
namespace {

/// A glyph may take a shelf up to this much taller than itself before a new shelf is opened for it.
constexpr float kShelfSlack = 1.3F;

}  // namespace

// A page is at least one pixel wide, which keeps the division for texture coordinates defined.
GlyphAtlas::GlyphAtlas(int page_size, int padding)
    : page_size_(std::max(page_size, 1)), padding_(std::max(padding, 0)) {}

// The pointer stays valid while glyphs are added: unordered_map does not move its elements when it
// grows, and nothing is erased.
const AtlasGlyph* GlyphAtlas::Find(const GlyphKey& key) const {
    const auto found = glyphs_.find(key);
    return found == glyphs_.end() ? nullptr : &found->second;
}

const AtlasGlyph* GlyphAtlas::Add(const GlyphKey& key, const GlyphBitmap& bitmap) {
    if (const AtlasGlyph* known = Find(key)) return known;
    // An empty bitmap is recorded with page -1 and takes no space. The result is not null, so
    // callers can tell a space from a failure.
    if (bitmap.width <= 0 || bitmap.height <= 0) return &glyphs_.emplace(key, AtlasGlyph{}).first->second;
    if (bitmap.pixels.size() < static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height)) {
        log::Error("a glyph bitmap holds fewer pixels than its size says");
        return nullptr;
    }

    // With a padding of 1, a 10x12 bitmap takes a 12x14 cell.
    const int cell_width = bitmap.width + 2 * padding_;
    const int cell_height = bitmap.height + 2 * padding_;
    int page = 0;
    int x = 0;
    int y = 0;
    if (!Place(cell_width, cell_height, page, x, y)) {
        log::Warning("a glyph of " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) +
                     " pixels does not fit an atlas page of " + std::to_string(page_size_));
        glyphs_.emplace(key, AtlasGlyph{});  // drawn as nothing from now on, without asking again
        return nullptr;
    }

    // The cell's rows count from the bottom of the page; the bitmap's from its top.
    AtlasPage& target = pages_[static_cast<size_t>(page)];
    for (int row = 0; row < bitmap.height; ++row) {
        // Flips the rows: for a height of 12, y of 0 and padding of 1, bitmap row 0 lands on page
        // row 12 and row 11 on page row 1.
        const int page_row = y + padding_ + (bitmap.height - 1 - row);
        std::copy_n(bitmap.pixels.begin() + static_cast<ptrdiff_t>(row) * bitmap.width, bitmap.width,
                    target.pixels.begin() + static_cast<ptrdiff_t>(page_row) * page_size_ + x + padding_);
    }
    target.dirty = true;
    ++target.generation;

    const auto size = static_cast<float>(page_size_);
    AtlasGlyph glyph;
    glyph.page = page;
    // The coordinates span the border too, so the offsets and size below must describe the same
    // padded cell. With y up, the border moves the left edge down in value and the top edge up.
    glyph.uv = {{static_cast<float>(x) / size, static_cast<float>(y) / size},
                {static_cast<float>(cell_width) / size, static_cast<float>(cell_height) / size}};
    glyph.left = bitmap.left - padding_;
    glyph.top = bitmap.top + padding_;
    glyph.width = cell_width;
    glyph.height = cell_height;
    return &glyphs_.emplace(key, glyph).first->second;
}

void GlyphAtlas::MarkUploaded(int page) {
    pages_.at(static_cast<size_t>(page)).dirty = false;
}

bool GlyphAtlas::PlaceOn(PagePacking& packing, int width, int height, int& x, int& y) const {
    for (Shelf& shelf : packing.shelves) {
        // Skips shelves that are too low, or so tall that they would waste space: a cell 10 high
        // takes a shelf of 13 but not one of 16.
        if (height > shelf.height || static_cast<float>(shelf.height) > kShelfSlack * static_cast<float>(height) + 1) {
            continue;
        }
        if (shelf.used + width > page_size_) continue;
        x = shelf.used;
        y = shelf.y;
        shelf.used += width;
        return true;
    }
    // A new shelf starts on top of the last and keeps the height of its first cell for good.
    if (packing.used_height + height > page_size_) return false;
    packing.shelves.push_back({packing.used_height, height, width});
    x = 0;
    y = packing.used_height;
    packing.used_height += height;
    return true;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    // Refusing oversized cells before a page is opened means the call on the fresh page below
    // always succeeds.
    if (width > page_size_ || height > page_size_) return false;
    for (size_t i = 0; i < packing_.size(); ++i) {
        if (PlaceOn(packing_[i], width, height, x, y)) {
            page = static_cast<int>(i);
            return true;
        }
    }
    AtlasPage fresh;
    fresh.size = page_size_;
    // Zero is no coverage, so the padding around glyphs is transparent without being written.
    fresh.pixels.assign(static_cast<size_t>(page_size_) * static_cast<size_t>(page_size_), 0);
    fresh.dirty = true;
    pages_.push_back(std::move(fresh));
    packing_.emplace_back();
    page = static_cast<int>(pages_.size()) - 1;
    return PlaceOn(packing_.back(), width, height, x, y);
}

}  // namespace engine::text
