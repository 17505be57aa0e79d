#pragma once

#include <string>
#include <string_view>

#include "engine/scene/registry.h"

namespace engine::ui {
class Graphic;
class Label;
}  // namespace engine::ui

namespace ZeluCore {

/// Puts Hebrew and Arabic text into the visual order that the engine's left-to-right labels draw: it finds the
/// paragraph's direction, reverses the runs written against it, mirrors brackets, wraps lines itself first (a
/// right-to-left text must be wrapped before it is reversed), keeps rich-text tags whole and can align the label
/// to the paragraph's side. Tags are written between two "~" ("~<b>~"); each closing tag pairs with the nearest
/// open tag of its name, and a tag that cannot be read or paired stays as text. Letters are not shaped.
/// Main thread only.
class RTLUtils {
public:
    /// Options of one label.
    struct RTLData {
        static void Describe(engine::Type<RTLData>& type);

        /// Wrap to the label's width before reordering.
        bool lines = true;
        /// Without `lines`, every line break becomes a space.
        bool removeLines = false;
        /// Move the label's horizontal alignment to the paragraph's side.
        bool align = false;
        bool forceRTL = false;
        /// Tested after `forceRTL`.
        bool forceLTR = false;
        /// The line width when 0 or more; a negative n is the label's width minus (-n - 1).
        int fixedLineSize = -1;
        /// The font size for measuring when above 0; else the label's own.
        float fixedFontSize = -1;
    };

    enum class CharType { Undecided = 0, LTR = 1, RTL = 2 };

    /// The visual text; options and label may be absent.
    static std::string GetRTLText(std::string_view text, const RTLData* options, engine::ui::Graphic* label);
    /// Sets a label's text to the visual text; other graphics are left alone.
    static void SetRTLText(std::string_view text, const RTLData* options, engine::ui::Graphic* label);
    /// Moves a label's horizontal alignment to the left (`ltrAnchor`) or the right; centred ones stay.
    static void FixAlignment(engine::ui::Graphic& graphic, bool ltrAnchor);
    static void Aligned(bool anchor, engine::ui::Graphic& graphic) { FixAlignment(graphic, anchor); }

    /// Left to right unless the first strong character is Hebrew or Arabic.
    static bool Anchor(std::string_view text);
    static CharType GetCharType(char32_t c);
    /// Breaks the text into lines no wider than `fixedSize` (see `RTLData`) in the label's font.
    static std::string MakeLines(std::string_view text, engine::ui::Graphic& graphic, int fixedSize,
                                 float fixedFontSize);
    static bool IsBrackets(char32_t c);
};

}  // namespace ZeluCore
