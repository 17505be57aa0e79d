#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::text {

/// The look of a stretch of text; `size` is in pixels per em.
struct TextFormat {
    bool bold = false;
    bool italic = false;
    Color color = kBlack;
    float size = 32;

    bool operator==(const TextFormat&) const = default;
};

struct StyledChar {
    char32_t codepoint = 0;
    /// Byte offset of the character in the source text.
    uint32_t source = 0;
    uint16_t format = 0;
};

struct StyledText {
    std::vector<StyledChar> chars;
    std::vector<TextFormat> formats;
};

/// Decodes UTF-8 (a malformed byte becomes U+FFFD) and, when `rich`, applies the tags that `TextStyle::rich_text`
/// lists. Tags nest; a closing tag ends the innermost open tag of its name, a closing tag with none open and an
/// unknown or malformed tag are kept as text, and tags left open run to the end. Sizes from tags stay within 1 to
/// 1024. "\r" is dropped and a tab becomes a space.
StyledText ParseRichText(std::string_view text, const TextFormat& base, bool rich);

}  // namespace engine::text
