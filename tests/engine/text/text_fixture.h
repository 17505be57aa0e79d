#pragma once

#include <string_view>
#include <vector>

#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/typesetter.h"

namespace engine::text::test {

/// A font library, an atlas and a typesetter over them, as a label's owner would hold them.
struct TextKit {
    FontLibrary fonts;
    GlyphAtlas atlas;
    Typesetter typesetter{fonts, atlas};

    TextLayout Layout(std::string_view text, const TextStyle& style, Vec2 box) {
        return typesetter.Layout(text, style, box);
    }
};

/// The quads of the glyphs whose characters start at `source`.
inline std::vector<GlyphQuad> QuadsAt(const TextLayout& layout, uint32_t source) {
    std::vector<GlyphQuad> found;
    for (const GlyphQuad& quad : layout.quads) {
        if (quad.source == source) found.push_back(quad);
    }
    return found;
}

/// The smallest rectangle around all quads.
inline Rect InkBounds(const TextLayout& layout) {
    Rect bounds = layout.quads.empty() ? Rect{} : layout.quads.front().rect;
    for (const GlyphQuad& quad : layout.quads) bounds = bounds.Union(quad.rect);
    return bounds;
}

}  // namespace engine::text::test
