#pragma once

#include <string>

#include "engine/text/text_style.h"
#include "engine/ui/graphic.h"

namespace engine::text {
class Typesetter;
struct TextLayout;
}  // namespace engine::text

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };
constexpr auto EnumNames(FontStyle) {
    return std::to_array<std::pair<std::string_view, FontStyle>>({{"Normal", FontStyle::Normal},
                                                                  {"Bold", FontStyle::Bold},
                                                                  {"Italic", FontStyle::Italic},
                                                                  {"BoldAndItalic", FontStyle::BoldAndItalic}});
}
constexpr auto EnumNames(HorizontalWrap) {
    return std::to_array<std::pair<std::string_view, HorizontalWrap>>(
        {{"Wrap", HorizontalWrap::Wrap}, {"Overflow", HorizontalWrap::Overflow}});
}
constexpr auto EnumNames(VerticalWrap) {
    return std::to_array<std::pair<std::string_view, VerticalWrap>>(
        {{"Truncate", VerticalWrap::Truncate}, {"Overflow", VerticalWrap::Overflow}});
}

/// Text in a rectangle, laid out left to right as given (right-to-left text comes already reordered).
class Label : public Extends<Label, Graphic> {
public:
    static void Describe(Type<Label>& type);

    std::string text;
    std::string font = "Comfortaa";
    int fontSize = 40;
    FontStyle fontStyle = FontStyle::Bold;
    text::Alignment alignment = text::Alignment::MiddleCenter;
    float lineSpacing = 1;
    bool supportRichText = true;
    /// Picks the largest size from `resizeTextMinSize` to `resizeTextMaxSize` that fits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Overflow;

    Label() { raycastTarget = false; }

    void SetText(std::string value);
    /// The size the text wants at `fontSize`, wrapped at `width` when given.
    Vec2 Measure(float width = -1) const;
    Vec2 PreferredSize() const override { return Measure(); }

    void Populate(Mesh& mesh) const override;
    /// Each atlas page the text lies on, with its part of the mesh.
    void PopulatePages(std::vector<std::pair<const render::Texture*, Mesh>>& pages) const;

    text::TextStyle Style() const;

    /// The process's shared fonts and glyph atlas.
    static text::Typesetter& Typesetter();
    /// The atlas page as a texture, brought up to date.
    static const render::Texture& PageTexture(int page);
};

}  // namespace engine::ui
