/*
 * Lays out text with one typesetter shared by the whole process and turns the glyph quads into
 * meshes, one for each atlas page they lie on. `PopulatePages` does the layout first and then asks
 * `PageTexture` for every page used, which copies a page into its texture again when the page's
 * generation has changed. `Populate` joins those parts into a single mesh.
 */
#include "engine/ui/label.h"

#include <map>

#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/typesetter.h"

namespace engine::ui {
namespace {

struct TextSystem {
    text::FontLibrary fonts;
    text::GlyphAtlas atlas;
    // Built from the fonts and the atlas, so it must stay declared after both: members are
    // constructed in the order of declaration.
    text::Typesetter typesetter{fonts, atlas};
    struct Page {
        render::Texture texture;
        // The largest value marks a page that has not been copied yet.
        std::uint64_t generation = ~0ULL;
    };
    // A map keeps its elements in place when others are added, and `PopulatePages` relies on this:
    // it holds pointers to these textures while later pages are still being inserted.
    std::map<int, Page> pages;
};

TextSystem& Text() {
    static TextSystem system;
    return system;
}

}  // namespace

void Label::Describe(Type<Label>& type) {
    type.Field("text", &Self::text)
        .Field("font", &Self::font)
        .Field("fontSize", &Self::fontSize)
        .Field("fontStyle", &Self::fontStyle)
        .Field("alignment", &Self::alignment)
        .Field("lineSpacing", &Self::lineSpacing)
        .Field("supportRichText", &Self::supportRichText)
        .Field("resizeTextForBestFit", &Self::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Self::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Self::resizeTextMaxSize)
        .Field("horizontalOverflow", &Self::horizontalOverflow)
        .Field("verticalOverflow", &Self::verticalOverflow);
}

text::Typesetter& Label::Typesetter() {
    return Text().typesetter;
}

const render::Texture& Label::PageTexture(int page) {
    auto& system = Text();
    auto& slot = system.pages[page];
    const auto& atlas_page = system.atlas.Page(page);
    // A texture that is no longer live is made again even if its page has not changed.
    if (slot.generation != atlas_page.generation || !slot.texture.IsLive()) {
        // The atlas keeps coverage only, rows from the bottom; the texture wants white with that alpha, from the top.
        render::Image image(atlas_page.size, atlas_page.size, kWhite);
        for (int y = 0; y < atlas_page.size; ++y) {
            // For a page 512 high, image row 0 reads atlas row 511.
            const std::uint8_t* row = atlas_page.pixels.data() + static_cast<std::size_t>(atlas_page.size - 1 - y) *
                                                                     static_cast<std::size_t>(atlas_page.size);
            for (int x = 0; x < atlas_page.size; ++x) image.At(x, y)[3] = row[x];
        }
        // The texture is reused only while its width still matches the page; otherwise a new one
        // takes its place in the slot.
        if (slot.texture && slot.texture.IsLive() && slot.texture.Size().x == atlas_page.size) {
            slot.texture.Update(image);
        } else {
            slot.texture = render::Texture::FromImage(image);
        }
        slot.generation = atlas_page.generation;
        system.atlas.MarkUploaded(page);
    }
    return slot.texture;
}

void Label::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    World::Current().SetDirty();
}

text::TextStyle Label::Style() const {
    text::TextStyle style;
    style.family = font;
    style.size = static_cast<float>(fontSize);
    style.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    style.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    style.color = color;
    style.line_spacing = lineSpacing;
    style.alignment = alignment;
    style.wrap = horizontalOverflow == HorizontalWrap::Wrap;
    style.overflow = verticalOverflow == VerticalWrap::Truncate ? text::Overflow::Truncate : text::Overflow::Overflow;
    style.best_fit = resizeTextForBestFit;
    style.min_size = static_cast<float>(resizeTextMinSize);
    style.max_size = static_cast<float>(resizeTextMaxSize);
    style.rich_text = supportRichText;
    return style;
}

Vec2 Label::Measure(float width) const {
    // `PreferredSize` comes here with -1, so layout groups and fitters get the size measured
    // without a width.
    return width > 0 ? Typesetter().Measure(text, Style(), width) : Typesetter().Measure(text, Style());
}

void Label::PopulatePages(std::vector<std::pair<const render::Texture*, Mesh>>& pages) const {
    if (text.empty()) return;
    const Rect rect = rectTransform().rect();
    const auto layout = Typesetter().Layout(text, Style(), rect.size);
    std::map<int, Mesh> by_page;
    for (const auto& quad : layout.quads) {
        Color tint = quad.color;
        tint.a *= color.a;
        // The layout is given only the rectangle's size, so its quads are moved by the rectangle's
        // lower corner into the label's own space.
        by_page[quad.page].AddRect({quad.rect.min + rect.min, quad.rect.size}, quad.uv, tint);
    }
    for (auto& [page, mesh] : by_page) pages.emplace_back(&PageTexture(page), std::move(mesh));
}

void Label::Populate(Mesh& mesh) const {
    // The textures are dropped here; a caller that must draw each part with its own page needs
    // `PopulatePages`.
    std::vector<std::pair<const render::Texture*, Mesh>> pages;
    PopulatePages(pages);
    for (auto& [texture, part] : pages) {
        const auto offset = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), part.vertices.begin(), part.vertices.end());
        // Each part counts its vertices from 0: if the mesh already holds 8, index 2 becomes 10.
        for (auto index : part.indices) mesh.indices.push_back(index + offset);
    }
}

}  // namespace engine::ui
