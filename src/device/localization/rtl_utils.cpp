/*
 * Turns text from reading order into the order in which its characters are drawn from left to
 * right. GetRTLText picks the paragraph direction, swaps tags for placeholders, breaks lines to
 * the label's width, reorders line by line and puts the tags back. Breaking has to precede
 * reordering, or the end of a right-to-left sentence would land on the first line. The input must
 * be in reading order: text already converted would be reordered again.
 */
#include "device/localization/rtl_utils.h"

#include <map>
#include <optional>
#include <vector>

#include "device/localization/localization_manager.h"
#include "engine/core/utf8.h"
#include "engine/scene/transform.h"
#include "engine/text/typesetter.h"
#include "engine/ui/label.h"

namespace ZeluCore {

void RTLUtils::RTLData::Describe(engine::Type<RTLData>& type) {
    type.Field("lines", &RTLData::lines)
        .Field("removeLines", &RTLData::removeLines)
        .Field("align", &RTLData::align)
        .Field("forceRTL", &RTLData::forceRTL)
        .Field("forceLTR", &RTLData::forceLTR)
        .Field("fixedLineSize", &RTLData::fixedLineSize)
        .Field("fixedFontSize", &RTLData::fixedFontSize);
}

namespace {

using Text = std::u32string;

// Placeholders stand in for tags while the text is reordered: an opening tag takes one of the first eight, its
// closing tag the one eight further on.
constexpr char32_t kFirstPlaceholder = 0x0E;
// Opening marks run from 0x0E to 0x15 and closing ones from 0x16 to 0x1D. They all lie above the
// line feed, 0x0A, so splitting into lines never meets one.
constexpr char32_t kLastOpening = 0x15;
constexpr char32_t kClosingOffset = 8;
constexpr char32_t kLastTagMark = 0x1F;

// Works on whole code points, so that reversing can't tear a multi-byte character apart. Decode
// moves `at` forward itself, which is why the loop has no step.
Text Decode(std::string_view text) {
    Text decoded;
    for (std::size_t at = 0; at < text.size();) decoded.push_back(engine::utf8::Decode(text, at));
    return decoded;
}

std::string Encode(const Text& text) {
    std::string encoded;
    for (char32_t c : text) engine::utf8::Append(encoded, c);
    return encoded;
}

bool IsStrongRtl(char32_t c) {
    // The Hebrew and Arabic blocks, followed by the two ranges of Arabic presentation forms.
    return (c >= 0x0590 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

/// Letters of every script; spaces, digits, punctuation and symbols are not.
bool IsLetter(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // The two ordinal indicators and the micro sign are the letters between ASCII and 0xC0.
    if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
    // The multiplication and division signs sit among the accented Latin letters.
    if (c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, super- and subscripts, symbols, arrows
    if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
    if (c >= 0xFE10 && c <= 0xFE6F) return false;  // vertical and small forms
    if (c >= 0xFF00 && c <= 0xFF20) return false;  // full-width punctuation and digits
    if (c >= 0x0E3F && c <= 0x0E3F) return false;  // the baht sign
    // Whatever is left counts as a letter, right-to-left scripts included, so callers test
    // IsStrongRtl first.
    return c != 0xFFFD;
}

// Includes superscript and subscript digits. In a right-to-left paragraph these characters run
// against it, which keeps "12" from being drawn as "21".
bool IsNumberLike(char32_t c) {
    return (c >= '0' && c <= '9') || c == 0x02DA || c == 0xB2 || c == 0xB3 || c == 0xB9 || c == 0x2070 ||
           (c >= 0x2074 && c <= 0x2079) || (c >= 0x2080 && c <= 0x2089);
}

bool IsTagMark(char32_t c) {
    return c >= kFirstPlaceholder && c <= kLastTagMark;
}

/// The tags of a text replaced by placeholders, and the way back.
struct Tags {
    std::map<char32_t, Text> tagOf;

    /// The tag's name: "b" for "<b>", "</b>" and "<b=x>".
    static Text NameOf(const Text& tag) {
        // Skips "<" or "</". For "<b=x>" the name starts at 1 and ends before the "=" at 2, giving
        // "b".
        const std::size_t from = tag.size() > 1 && tag[1] == U'/' ? 2 : 1;
        std::size_t to = from;
        while (to < tag.size() && tag[to] != U'>' && tag[to] != U'=' && tag[to] != U' ') ++to;
        return tag.substr(from, to - from);
    }

    /// Replaces each "~<...>~" by a placeholder, pairing every closing tag with the nearest open one of its name.
    /// A "~<" without a later "~", a closing tag with nothing open and tags beyond the eighth stay as they are.
    Text Replace(const Text& text) {
        Text out;
        std::vector<std::pair<Text, char32_t>> open;
        char32_t next = kFirstPlaceholder;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Only a "~" directly followed by "<" starts a tag; the tag then runs up to the next
            // "~".
            const std::size_t end =
                text[i] == U'~' && i + 1 < text.size() && text[i + 1] == U'<' ? text.find(U'~', i + 1) : Text::npos;
            if (end == Text::npos) {
                out.push_back(text[i]);
                continue;
            }
            const Text tag = text.substr(i + 1, end - i - 1);
            std::optional<char32_t> placeholder;
            if (tag.size() > 1 && tag[1] == U'/') {
                // Searches from the most recently opened tag and removes just the match, so tags
                // that cross instead of nesting still find their partners.
                for (auto it = open.rbegin(); it != open.rend(); ++it) {
                    if (it->first != NameOf(tag)) continue;
                    placeholder = it->second + kClosingOffset;
                    // A reverse iterator's base() points one element further on, so the next one's
                    // base() is the element that `it` refers to.
                    open.erase(std::next(it).base());
                    break;
                }
            } else if (next <= kLastOpening) {
                // Numbers aren't reused after a tag closes, which keeps every key in tagOf
                // distinct. "~<b>~Hi~</b>~" becomes 0x0E, "Hi", 0x0E + 8 = 0x16.
                placeholder = next++;
                open.emplace_back(NameOf(tag), *placeholder);
            }
            if (!placeholder) {
                // Copies the tag unchanged, with the "~" on both sides.
                out.append(text, i, end - i + 1);
            } else {
                tagOf[*placeholder] = tag;
                out.push_back(*placeholder);
            }
            i = end;
        }
        return out;
    }

    /// Puts the tags back; in a right-to-left paragraph reversal has swapped each pair, so each placeholder
    /// takes its partner's tag.
    Text Restore(const Text& text, bool ltr) const {
        Text out;
        for (char32_t c : text) {
            const auto own = tagOf.find(c);
            if (own == tagOf.end()) {
                out.push_back(c);
                continue;
            }
            const char32_t partner = c <= kLastOpening ? c + kClosingOffset : c - kClosingOffset;
            const auto swapped = tagOf.find(partner);
            // Reversal puts 0x16 ahead of 0x0E, so 0x16 must yield "<b>" and 0x0E "</b>" for the
            // markup to open before it closes. An opening tag that was never closed has no partner
            // and yields its own text.
            out += !ltr && swapped != tagOf.end() ? swapped->second : own->second;
        }
        return out;
    }
};

/// The reordering of one call.
class Reorderer {
public:
    Reorderer(bool ltrAnchor, bool markMode) : ltr_(ltrAnchor), mod_(markMode), currentLetterLtr_(ltrAnchor) {}

    // Characters that follow the paragraph go straight out, while a run against it is held and
    // released reversed. With capitals as Hebrew letters, "ab CD ef" in a left-to-right paragraph
    // gives "ab DC ef".
    Text Line(const Text& line) {
        Text out;
        const auto n = static_cast<long>(line.size());
        if (ltr_) {
            for (long i = 0; i < n; ++i) out += WorkOnLetter(IsRTL(i, line, +1), line[static_cast<std::size_t>(i)]);
        } else {
            // Walking from the end reverses the whole line, and holding the left-to-right runs
            // reverses those back: "AB 12" gives "12 BA".
            for (long i = n - 1; i >= 0; --i) {
                out += WorkOnLetter(!IsRTL(i, line, -1), line[static_cast<std::size_t>(i)]);
            }
        }
        // A run that reaches the end of the line is still held at this point and would be lost
        // without this.
        out += PopAll();
        return out;
    }

private:
    // Reversal swaps the places of a pair, so each bracket is mirrored to keep facing its content:
    // "(A)" read from the end gives "(A)" again. Tags are placeholders by now, so their angle
    // brackets aren't affected.
    char32_t ReverseBrackets(char32_t c) const {
        if (ltr_) return c;
        switch (c) {
            case U'(':
                return U')';
            case U')':
                return U'(';
            case U'[':
                return U']';
            case U']':
                return U'[';
            case U'{':
                return U'}';
            case U'}':
                return U'{';
            case U'<':
                return U'>';
            case U'>':
                return U'<';
            default:
                return c;
        }
    }

    // Last in, first out: this is what reverses a held run.
    Text PopAll() {
        Text out;
        while (!held_.empty()) {
            out.push_back(held_.back());
            held_.pop_back();
        }
        return out;
    }

    /// `enter`: the character runs against the paragraph and is held back.
    Text WorkOnLetter(bool enter, char32_t c) {
        if (enter) {
            currentLetterLtr_ = !ltr_;
            held_.push_back(ReverseBrackets(c));
            return {};
        }
        currentLetterLtr_ = ltr_;
        Text out = PopAll();
        out.push_back(ReverseBrackets(c));
        return out;
    }

    /// Whether the character at `index` reads right to left; a neutral one goes with the strong one after it
    /// (in reading order) where the run continues.
    bool IsRTL(long index, const Text& chars, int step) const {
        for (;; index += step) {
            // Reached only when walking back past the start of a right-to-left line after a
            // left-to-right run, so the value is true and leading neutrals such as the "!" of
            // "!12" follow the paragraph.
            if (index < 0 || index >= static_cast<long>(chars.size())) return currentLetterLtr_;
            const char32_t c = chars[static_cast<std::size_t>(index)];
            // The end in reading order, also when the walk goes backwards.
            const bool last = index == static_cast<long>(chars.size()) - 1;
            if (IsStrongRtl(c)) return true;
            // A neutral stays with the paragraph after left-to-right text or at the line's end.
            // After right-to-left text the loop looks ahead: the space in "AB CD" joins the run,
            // the one in "AB cd" doesn't.
            if (ltr_) {
                if ((IsTagMark(c) && mod_) || IsLetter(c) || IsNumberLike(c) || RTLUtils::IsBrackets(c) || last ||
                    currentLetterLtr_) {
                    return false;
                }
            } else {
                // Brackets take the paragraph's direction whatever surrounds them, and so are
                // never held.
                if (RTLUtils::IsBrackets(c)) return true;
                if ((IsTagMark(c) && mod_) || IsLetter(c) || IsNumberLike(c)) return false;
                if (last) return true;
                // After right-to-left text a neutral follows the paragraph at once; after a
                // left-to-right run the loop goes on to see whether that run continues.
                if (!currentLetterLtr_) return true;
            }
        }
    }

    bool ltr_;
    // Whether tag marks count as left-to-right characters; otherwise they are neutral, like
    // spaces.
    bool mod_;
    // The direction of the character handled last, which decides where neutrals go.
    bool currentLetterLtr_;
    // The current run against the paragraph, in the order it was met.
    std::vector<char32_t> held_;
};

// Null for a null graphic and for one that isn't a label; callers rely on both.
engine::ui::Label* AsLabel(engine::ui::Graphic* graphic) {
    return dynamic_cast<engine::ui::Label*>(graphic);
}

bool CurrentLanguageIsRtl() {
    return LocalizationManager::instance && LocalizationManager::instance->currentLanguage.isRTL;
}

}  // namespace

bool RTLUtils::IsBrackets(char32_t c) {
    return c == U'(' || c == U')' || c == U'[' || c == U']' || c == U'{' || c == U'}' || c == U'<' || c == U'>';
}

RTLUtils::CharType RTLUtils::GetCharType(char32_t c) {
    if (IsStrongRtl(c)) return CharType::RTL;
    return IsLetter(c) ? CharType::LTR : CharType::Undecided;
}

// The first character with a direction decides, and true means left to right. Digits and
// punctuation are passed over, so "123" falls through to true.
bool RTLUtils::Anchor(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        switch (GetCharType(engine::utf8::Decode(text, at))) {
            case CharType::RTL:
                return false;
            case CharType::LTR:
                return true;
            case CharType::Undecided:
                break;
        }
    }
    return true;
}

void RTLUtils::FixAlignment(engine::ui::Graphic& graphic, bool ltrAnchor) {
    auto* label = AsLabel(&graphic);
    if (!label) return;
    using engine::text::Alignment;
    // Moves an alignment to the side where the paragraph starts. Centred ones match neither
    // argument and stay.
    const auto moved = [ltrAnchor](Alignment left, Alignment right, Alignment current) {
        if (ltrAnchor && current == right) return left;
        if (!ltrAnchor && current == left) return right;
        return current;
    };
    Alignment a = label->alignment;
    // The three pairs don't overlap, so at most one of these calls changes the value.
    a = moved(Alignment::UpperLeft, Alignment::UpperRight, a);
    a = moved(Alignment::MiddleLeft, Alignment::MiddleRight, a);
    a = moved(Alignment::LowerLeft, Alignment::LowerRight, a);
    label->alignment = a;
}

std::string RTLUtils::MakeLines(std::string_view text, engine::ui::Graphic& graphic, int fixedSize,
                                float fixedFontSize) {
    // A negative size is relative to the graphic's own width: -1 means the full width and -21
    // means 20 less. Zero gives no width, and the text comes back unbroken.
    const float width = fixedSize >= 0 ? static_cast<float>(fixedSize)
                                       : graphic.rectTransform().size().x + static_cast<float>(fixedSize) + 1;
    auto* label = AsLabel(&graphic);
    if (width <= 0 || !label) return std::string(text);
    engine::text::TextStyle style = label->Style();
    if (fixedFontSize > 0) style.size = fixedFontSize;
    // Words must be measured on a single line at a fixed size, so the copied style gives up
    // wrapping and fitting.
    style.wrap = false;
    style.best_fit = false;
    auto& typesetter = engine::ui::Label::Typesetter();
    const auto measure = [&](std::string_view part) { return typesetter.Measure(part, style).x; };
    // The space's width is what it adds between two letters, not the measure of a space alone.
    const float space = measure("x x") - measure("xx");

    std::string result;
    std::size_t start = 0;
    for (bool firstLine = true;; firstLine = false) {
        const std::size_t stop = text.find('\n', start);
        const std::string_view line = text.substr(start, stop == std::string_view::npos ? stop : stop - start);
        if (!firstLine) result += '\n';
        float running = 0;
        bool lineEmpty = true;
        // Running up to and including the line's size yields an empty word for an empty line or a
        // trailing space, so spaces that don't become breaks are kept.
        for (std::size_t from = 0; from <= line.size();) {
            std::size_t to = line.find(' ', from);
            if (to == std::string_view::npos) to = line.size();
            const std::string_view word = line.substr(from, to - from);
            const float wordWidth = measure(word);
            // With a width of 100, a space of 5 and words of 60, 30 and 30, the second fits at 95
            // and the third would need 130, so it starts a new line. A word wider than the limit
            // gets a line of its own, uncut.
            if (!lineEmpty && running + space + wordWidth > width) {
                result += '\n';
                running = 0;
                lineEmpty = true;
            }
            if (!lineEmpty) {
                result += ' ';
                running += space;
            }
            result += word;
            running += wordWidth;
            lineEmpty = false;
            from = to + 1;
        }
        if (stop == std::string_view::npos) break;
        start = stop + 1;
    }
    return result;
}

std::string RTLUtils::GetRTLText(std::string_view input, const RTLData* options, engine::ui::Graphic* graphic) {
    if (input.empty()) return {};
    const RTLData defaults;
    const RTLData& o = options ? *options : defaults;
    // forceRTL wins over forceLTR, and both win over the text's own direction.
    const bool ltr = o.forceRTL ? false : o.forceLTR ? true : Anchor(input);
    const Text whole = Decode(input);
    // Mark mode needs a "~" at both ends of the whole text and is read before the tags are
    // replaced.
    const bool markMode = whole.size() > 1 && whole.front() == U'~' && whole.back() == U'~';

    Tags tags;
    // Done before breaking, so that a space inside a tag can't become a line break.
    Text text = tags.Replace(whole);
    // Without a graphic, neither alignment nor the line options have any effect.
    if (graphic) {
        if (o.align) FixAlignment(*graphic, ltr);
        if (o.lines) {
            auto* label = AsLabel(graphic);
            // A best-fit label gets its text without added breaks unless the chosen language is
            // written right to left.
            if (!(label && label->resizeTextForBestFit && !CurrentLanguageIsRtl())) {
                text = Decode(MakeLines(Encode(text), *graphic, o.fixedLineSize, o.fixedFontSize));
            }
        } else if (o.removeLines) {
            for (char32_t& c : text) {
                if (c == U'\n') c = U' ';
            }
        }
    }
    // One Reorderer serves all lines: nothing stays held between them, but the direction of the
    // last character carries over.
    Reorderer reorder(ltr, markMode);
    Text out;
    for (std::size_t start = 0;;) {
        const std::size_t stop = text.find(U'\n', start);
        out += reorder.Line(text.substr(start, stop == Text::npos ? Text::npos : stop - start));
        if (stop == Text::npos) break;
        out.push_back(U'\n');
        start = stop + 1;
    }
    // Tags return only now, so their own letters are never reordered.
    return Encode(tags.Restore(out, ltr));
}

void RTLUtils::SetRTLText(std::string_view text, const RTLData* options, engine::ui::Graphic* graphic) {
    // For anything but a label nothing happens, not even the alignment change that GetRTLText can
    // make.
    if (auto* label = AsLabel(graphic)) label->SetText(GetRTLText(text, options, graphic));
}

}  // namespace ZeluCore
