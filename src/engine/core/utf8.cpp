/*
 * Converts between UTF-8 and code points, and repairs text by decoding it and encoding it again.
 */
#include "engine/core/utf8.h"

#include <array>

namespace engine::utf8 {

// `at` must be inside the text. At least one byte is consumed whatever is found, which is what
// ends the loop in Repair.
char32_t Decode(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence isn't consumed but decoded afresh: 0xC3 0x41 gives
        // U+FFFD, then 'A'.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return kReplacement;
        value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    constexpr std::array<char32_t, 4> kSmallest{0, 0x80, 0x800, 0x10000};
    // Refuses values written in more bytes than they need, such as 0xC0 0x80 for 0, where two
    // bytes must give at least 0x80, as well as surrogates and values past U+10FFFF.
    if (value < kSmallest[static_cast<std::size_t>(extra)] || value > 0x10FFFF ||
        (value >= 0xD800 && value <= 0xDFFF)) {
        return kReplacement;
    }
    return value;
}

void Append(std::string& text, char32_t code) {
    const auto put = [&](unsigned value) { text += static_cast<char>(value); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // U+20AC becomes 0xE2 0x82 0xAC: its top 4 bits, then 6 and 6.
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

std::string Repair(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) Append(repaired, Decode(text, at));
    return repaired;
}

}  // namespace engine::utf8
