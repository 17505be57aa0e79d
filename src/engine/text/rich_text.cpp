/*
 * Turns marked-up text into characters that each carry the index of their format. ParseRichText
 * walks the bytes and offers whatever stands between "<" and ">" to TagState, which tracks the
 * open tags and combines them with the base format. An accepted tag yields no character but
 * changes the format of those that follow, with Intern supplying its index. A refused tag falls
 * through and is decoded as ordinary text.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "engine/core/utf8.h"

namespace engine::text {
namespace {

/// A tag is short; a "<" with no ">" within this many bytes starts no tag.
constexpr size_t kLongestTag = 64;
/// Sizes that tags set, however deeply nested, stay within these, in pixels per em.
constexpr float kSmallestTagSize = 1;
constexpr float kLargestTagSize = 1024;

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be in lower case here, because ParseColor lowers its input before comparing.
constexpr std::array kNamedColors{
    NamedColor{"black", kBlack},
    NamedColor{"white", kWhite},
    NamedColor{"red", Color::FromBytes(255, 0, 0)},
    NamedColor{"green", Color::FromBytes(0, 128, 0)},
    NamedColor{"lime", Color::FromBytes(0, 255, 0)},
    NamedColor{"blue", Color::FromBytes(0, 0, 255)},
    NamedColor{"yellow", Color::FromBytes(255, 255, 0)},
    NamedColor{"orange", Color::FromBytes(255, 165, 0)},
    NamedColor{"purple", Color::FromBytes(128, 0, 128)},
    NamedColor{"magenta", Color::FromBytes(255, 0, 255)},
    NamedColor{"cyan", Color::FromBytes(0, 255, 255)},
    NamedColor{"brown", Color::FromBytes(165, 42, 42)},
    NamedColor{"pink", Color::FromBytes(255, 192, 203)},
    NamedColor{"grey", Color::FromBytes(128, 128, 128)},
    NamedColor{"gray", Color::FromBytes(128, 128, 128)},
};

// Changes ASCII letters only, whatever the locale. The length stays the same, which
// TagState::Apply relies on.
std::string Lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return result;
}

// Strips one pair of matching quotes; a lone quote or a mismatched pair is left as it is.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<Color> ParseColor(std::string_view value) {
    value = Unquoted(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts opaque, so six digits suffice: "#ff8000" gives 255, 128, 0, 255.
        std::array<int, 4> bytes{0, 0, 0, 255};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            const auto* first = hex.data() + 2 * i;
            const auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
            // from_chars stops at the first character it cannot use, so the end is checked as
            // well; otherwise "1g" would pass as 1.
            if (error != std::errc{} || end != first + 2) return std::nullopt;
        }
        return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    const std::string name = Lower(value);
    for (const NamedColor& named : kNamedColors) {
        if (named.name == name) return named.color;
    }
    return std::nullopt;
}

// A percentage is taken of `current`: at 32, "150%" gives 48, and "50%" nested inside that gives
// 24.
std::optional<float> ParseSize(std::string_view value, float current) {
    value = Unquoted(value);
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be a number, so "12px" is refused. The negated comparison also turns
    // away NaN, which a plain `number <= 0` would let through.
    if (error != std::errc{} || end != value.data() + value.size() || !(number > 0)) return std::nullopt;
    return std::clamp(percent ? current * number / 100 : number, kSmallestTagSize, kLargestTagSize);
}

/// The tags in force: each kind keeps its own stack, so a closing tag ends its own kind whatever the nesting.
class TagState {
public:
    explicit TagState(const TextFormat& base) : base_(base) {}

    /// Applies a tag's inside (without "<" and ">"); false when it is no tag this reader knows.
    bool Apply(std::string_view tag) {
        // Names are matched on the lowered copy, but values are cut from the original tag at the
        // same offsets. `name` is a view into `lowered`, which must outlive it.
        const std::string lowered = Lower(tag);
        const std::string_view name = lowered;
        // Bold and italic carry no value, so a count is enough: after two "<b>", one "</b>" still
        // leaves the text bold.
        if (name == "b") return ++bold_, true;
        if (name == "i") return ++italic_, true;
        if (name == "/b") return Pop(bold_);
        if (name == "/i") return Pop(italic_);
        if (name == "/color") return Pop(colors_);
        if (name == "/size") return Pop(sizes_);
        if (name.starts_with("color=")) {
            const auto color = ParseColor(tag.substr(6));
            if (color) colors_.push_back(*color);
            return color.has_value();
        }
        if (name.starts_with("size=")) {
            // The size in force, from the enclosing size tag or else the base, is what a
            // percentage refers to.
            const auto size = ParseSize(tag.substr(5), Current().size);
            if (size) sizes_.push_back(*size);
            return size.has_value();
        }
        return false;
    }

    // Builds the format afresh from the base and the innermost open tags. Tags can add bold or
    // italic but not remove what the base has.
    TextFormat Current() const {
        TextFormat format = base_;
        format.bold = base_.bold || bold_ > 0;
        format.italic = base_.italic || italic_ > 0;
        if (!colors_.empty()) format.color = colors_.back();
        if (!sizes_.empty()) format.size = sizes_.back();
        return format;
    }

private:
    // False tells Apply's caller that nothing was open, so the closing tag stays visible as text.
    static bool Pop(int& count) {
        if (count == 0) return false;
        --count;
        return true;
    }
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    TextFormat base_;
    int bold_ = 0;
    int italic_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
};

// Equal formats share an entry, so "a<b>b</b>c" uses the indices 0, 1, 0 and stores two formats.
uint16_t Intern(std::vector<TextFormat>& formats, const TextFormat& format) {
    const auto found = std::find(formats.begin(), formats.end(), format);
    if (found != formats.end()) return static_cast<uint16_t>(found - formats.begin());
    formats.push_back(format);
    return static_cast<uint16_t>(formats.size() - 1);
}

}  // namespace

StyledText ParseRichText(std::string_view text, const TextFormat& base, bool rich) {
    StyledText result;
    // Each character takes at least one byte, so the byte count is enough room.
    result.chars.reserve(text.size());
    // The base sits at index 0, which is where `format` starts, so even empty text has one format.
    result.formats.push_back(base);
    TagState tags(base);
    uint16_t format = 0;

    size_t at = 0;
    while (at < text.size()) {
        if (rich && text[at] == '<') {
            // Stopping at either bracket means a second "<" cancels the first: in "a < b <i>" the
            // first stays text and the "<i>" is still read.
            const size_t close = text.find_first_of("<>", at + 1);
            // Apply comes last because it changes the open tags; the bracket and length tests must
            // have passed by then.
            if (close != std::string_view::npos && text[close] == '>' && close - at <= kLongestTag &&
                tags.Apply(text.substr(at + 1, close - at - 1))) {
                format = Intern(result.formats, tags.Current());
                at = close + 1;
                continue;
            }
        }
        // Taken before Decode, which moves `at` past the character.
        const auto source = static_cast<uint32_t>(at);
        const char32_t codepoint = utf8::Decode(text, at);
        // Dropped after decoding, so `at` has already advanced and the loop cannot stall.
        if (codepoint == '\r') continue;
        result.chars.push_back({codepoint == '\t' ? U' ' : codepoint, source, format});
    }
    return result;
}

}  // namespace engine::text
