/*
 * Turns a string and a style into positioned glyph quads, in stages that share one numbering of
 * the parsed characters. Shape parses and shapes the text in fractions of the em and caches the
 * result; Break cuts it into lines for one scale, Truncate shortens those to the box, and Place
 * walks lines and glyphs together while Emit finds or rasterises the atlas cells. Best fit repeats
 * only the breaking at other scales, and Measure stops after it. A layout holds the cached entry
 * by reference, so no other Shape call may come between its stages.
 */
#include "engine/text/typesetter.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/text/backend/font_face.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"

namespace engine::text {
namespace {

constexpr char32_t kEllipsis = 0x2026;
// Tolerance, in layout units, for comparisons with a limit, so that rounding in summed advances
// does not push out text that fits exactly.
constexpr float kFitSlack = 1e-3F;
/// Shaped texts kept for repeated layouts; the cache starts over when it is full.
constexpr size_t kShapeCacheSize = 256;
constexpr int kSmallestRaster = 4;
constexpr int kLargestRaster = 256;

// The no-break space U+00A0 is absent on purpose of the rules below: it is measured like a letter
// and is never trimmed from a line's end.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

/// Characters that belong to the cluster before them and so take its font.
bool JoinsPrevious(char32_t c) {
    // Joiners are format characters and skin tones are symbols in Unicode, so the mark categories
    // tested below would not catch them.
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)) return true;
    if (c >= 0x1F3FB && c <= 0x1F3FF) return true;  // skin tone modifiers
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

/// Scripts written without spaces, where a line may break between any two characters.
bool IsCjk(char32_t c) {
    // Hangul syllables lie outside these ranges, so Korean text breaks at its spaces like Latin
    // text.
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

/// Punctuation that must not start a line.
bool NoBreakBefore(char32_t c) {
    // Besides closing marks this holds small kana, the long vowel mark and the iteration mark,
    // which belong to the character before them.
    constexpr std::u32string_view kClosing =
        U"!),.:;?]}\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF09\u300D\u300F\u3011"
        U"\u3015\u3009\u300B\u30FC\u3005\u3041\u3043\u3045\u3047\u3049\u3063"
        U"\u3083\u3085\u3087\u30C3";
    return kClosing.find(c) != std::u32string_view::npos;
}

/// Punctuation that must not end a line.
bool NoBreakAfter(char32_t c) {
    constexpr std::u32string_view kOpening = U"([{\uFF08\u300C\u300E\u3010\u3014\u3008\u300A";
    return kOpening.find(c) != std::u32string_view::npos;
}

/// A character of the text with what shaping found for it; advances and metrics are fractions of the em.
struct CharInfo {
    FaceChoice face;
    // Sum over all glyphs whose cluster starts here. The later characters of a ligature and marks
    // without width stay at 0, which Break and Truncate read as "do not separate from the
    // character before".
    float advance = 0;
    float ascent = 0;
    float descent = 0;
    float line_height = 0;
    bool space = false;
    bool newline = false;
    // A line may end after this character; it stays false for the last character of the text.
    bool break_after = false;
};

struct PlacedGlyph {
    uint32_t glyph = 0;
    FaceChoice face;
    // Index into Shaped::chars. It must not decrease along Shaped::glyphs, because Place goes
    // through that list once, forwards.
    uint32_t char_index = 0;
    float advance = 0;
    float offset_x = 0;
    float offset_y = 0;
};

/// A text read, split into fonts and shaped once; every size lays out from it by scaling.
struct Shaped {
    StyledText styled;
    std::vector<CharInfo> chars;
    std::vector<PlacedGlyph> glyphs;
    // Counts glyphs numbered 0 and characters for which no face at all was found.
    int missing = 0;
};

// A half-open range [begin, end) of character indices with its measures in layout units. The
// newline that ends a line is in neither that line nor the next. The width excludes trailing
// spaces and also the ellipsis, which Place adds.
struct Line {
    uint32_t begin = 0;
    uint32_t end = 0;
    float width = 0;
    float ascent = 0;
    float descent = 0;
    float gap = 0;
    bool ellipsis = false;
};

// The shaped ellipsis of one face in fractions of the em, so one entry serves every size.
struct Ellipsis {
    std::vector<PlacedGlyph> glyphs;
    float advance = 0;
};

struct Breaking {
    std::vector<Line> lines;
    // Set when a line had to be cut where no break was allowed; BestFit rejects such a size.
    bool broke_word = false;
};

}  // namespace

struct Typesetter::Impl {
    FontLibrary& fonts;
    GlyphAtlas& atlas;
    std::unordered_map<std::string, Shaped> shape_cache;
    std::unordered_map<int, Ellipsis> ellipses;
    // Buffers reused between calls to save allocations. Shaping a run and shaping an ellipsis both
    // use this one, so its contents must be consumed before the next shaping call.
    std::vector<ShapedGlyph> scratch;
    std::vector<uint8_t> raster_pixels;

    Impl(FontLibrary& font_library, GlyphAtlas& glyph_atlas) : fonts(font_library), atlas(glyph_atlas) {}

    // Holds just what Build reads from the style. Box, alignment, wrapping, overflow and line
    // spacing are left out, so layouts that differ only in those share an entry. The size is
    // included because the parsed formats store absolute sizes.
    static std::string CacheKey(std::string_view text, const TextStyle& style) {
        std::string key;
        key.reserve(text.size() + style.family.size() + 32);
        key.append(text).push_back('\0');
        key.append(style.family).push_back('\0');
        // Three flags in one byte: bold with rich text, for example, gives 1 | 4 = 5.
        key.push_back(static_cast<char>((style.bold ? 1 : 0) | (style.italic ? 2 : 0) | (style.rich_text ? 4 : 0)));
        const float numbers[] = {style.size, style.color.r, style.color.g, style.color.b, style.color.a};
        key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
        return key;
    }

    // The reference stays good while entries are added, since unordered_map does not move its
    // elements, but a later call that finds the cache full clears it and leaves the reference
    // dangling.
    const Shaped& Shape(std::string_view text, const TextStyle& style) {
        std::string key = CacheKey(text, style);
        if (const auto found = shape_cache.find(key); found != shape_cache.end()) return found->second;
        if (shape_cache.size() >= kShapeCacheSize) shape_cache.clear();
        Shaped& shaped = shape_cache[std::move(key)];
        Build(text, style, shaped);
        return shaped;
    }

    void Build(std::string_view text, const TextStyle& style, Shaped& shaped) {
        const TextFormat base{style.bold, style.italic, style.color, style.size};
        shaped.styled = ParseRichText(text, base, style.rich_text);
        const auto& chars = shaped.styled.chars;
        const auto& formats = shaped.styled.formats;
        const size_t count = chars.size();
        shaped.chars.assign(count, {});

        // The style's own face for each format (bold and italic may differ).
        std::vector<FaceChoice> primary(formats.size());
        // Looked up once per format rather than once per character, as many characters share a
        // format.
        for (size_t f = 0; f < formats.size(); ++f) {
            primary[f] = fonts.Find(style.family, formats[f].bold, formats[f].italic);
        }

        for (size_t i = 0; i < count; ++i) {
            const char32_t c = chars[i].codepoint;
            const FaceChoice own = primary[chars[i].format];
            CharInfo& info = shaped.chars[i];
            info.newline = c == '\n';
            info.space = IsSpace(c);
            const FaceChoice previous = i > 0 ? shaped.chars[i - 1].face : FaceChoice{};
            if (info.newline) {
                // A newline is never drawn; it needs a face only for the height of an empty line.
                info.face = own ? own : previous;
            } else if (JoinsPrevious(c) && previous && !chars.empty() && chars[i - 1].format == chars[i].format) {
                // A mark keeps the face of its base even if its own face has the character, since
                // a change of face would end the run and shape the two apart. Across a change of
                // format it is chosen afresh.
                info.face = previous;
            } else if (own && fonts.Covers(own.face, c)) {
                info.face = own;
            } else {
                const TextFormat& format = formats[chars[i].format];
                info.face = fonts.FallbackFor(c, format.bold, format.italic);
                // With no fallback either, the style's face is kept, so shaping can yield glyph 0
                // and the character is counted as missing.
                if (!info.face) info.face = own ? own : previous;
            }
        }
        // A newline or a character no font has still needs metrics; take them from a neighbour.
        for (size_t i = 0; i < count; ++i) {
            if (!shaped.chars[i].face && i > 0) shaped.chars[i].face = shaped.chars[i - 1].face;
        }
        // After the forward pass only characters at the very start can lack a face, so this one
        // carries the first face found back to them. The loop form also holds for count 0, where
        // the test fails at once. If no character has a face, all stay without.
        for (size_t i = count; i-- > 1;) {
            if (!shaped.chars[i - 1].face) shaped.chars[i - 1].face = shaped.chars[i].face;
        }

        for (size_t i = 0; i < count; ++i) {
            CharInfo& info = shaped.chars[i];
            if (info.face) {
                const FontFace& face = fonts.Face(info.face.face);
                info.ascent = face.Ascender() / face.UnitsPerEm();
                info.descent = face.Descender() / face.UnitsPerEm();
                // Descent is used as a positive distance below the baseline, so line height less
                // ascent and descent is the gap that Measure computes.
                info.line_height = face.LineHeight() / face.UnitsPerEm();
            }
            if (i + 1 < count) {
                const char32_t c = chars[i].codepoint;
                const char32_t next = chars[i + 1].codepoint;
                if (info.space) {
                    // Only the last of several spaces allows a break, so the next line starts with
                    // a visible character: in "a  b" the second space gets the flag. The
                    // punctuation rules are not applied after a space.
                    info.break_after = !IsSpace(next) && next != '\n';
                } else if ((IsCjk(c) || IsCjk(next)) && !IsSpace(next) && next != '\n' && !NoBreakBefore(next) &&
                           !NoBreakAfter(c) && !JoinsPrevious(next)) {
                    // One CJK neighbour is enough, so a Latin word may be parted from an ideograph
                    // beside it, though not from a closing bracket or a mark.
                    info.break_after = true;
                }
            }
        }
        ShapeRuns(shaped);
    }

    /// Runs share a face and a script; newlines end runs and get no glyph.
    void ShapeRuns(Shaped& shaped) {
        const auto& chars = shaped.styled.chars;
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        std::vector<char32_t> run;
        size_t begin = 0;
        while (begin < chars.size()) {
            if (shaped.chars[begin].newline || !shaped.chars[begin].face) {
                // A character without a face gets no glyph and no advance, so it is counted here
                // rather than in the glyph loop below.
                if (!shaped.chars[begin].newline) ++shaped.missing;
                ++begin;
                continue;
            }
            const FaceChoice face = shaped.chars[begin].face;
            hb_script_t script = HB_SCRIPT_INVALID;
            size_t end = begin;
            for (; end < chars.size(); ++end) {
                if (shaped.chars[end].newline || !(shaped.chars[end].face == face)) break;
                const hb_script_t own = hb_unicode_script(unicode, chars[end].codepoint);
                // Digits, punctuation and marks have no script of their own, so they neither
                // choose nor end a run: "(abc" is one Latin run. A run made only of these is
                // shaped with HB_SCRIPT_INVALID.
                if (own == HB_SCRIPT_COMMON || own == HB_SCRIPT_INHERITED || own == HB_SCRIPT_UNKNOWN) continue;
                if (script == HB_SCRIPT_INVALID) {
                    script = own;
                } else if (own != script) {
                    break;
                }
            }
            // One entry per character, so a cluster number is an index into the run: cluster 2 in
            // a run that begins at 10 is character 12.
            run.clear();
            for (size_t i = begin; i < end; ++i) run.push_back(chars[i].codepoint);

            FontFace& font = fonts.Face(face.face);
            font.Shape(run, script, scratch);
            const float em = font.UnitsPerEm();
            const float widen = face.synthetic_bold ? kSyntheticBoldEm : 0;
            for (const ShapedGlyph& glyph : scratch) {
                const uint32_t index = static_cast<uint32_t>(begin) + glyph.cluster;
                // Synthetic bold widens only glyphs that advance. Widening a mark would make its
                // advance non-zero, and Break and Truncate would then part it from its base.
                const float advance = static_cast<float>(glyph.advance) / em + (glyph.advance != 0 ? widen : 0);
                shaped.glyphs.push_back({glyph.glyph, face, index, advance, static_cast<float>(glyph.offset_x) / em,
                                         static_cast<float>(glyph.offset_y) / em});
                // Several glyphs may share a cluster, so their advances add up on its one
                // character.
                shaped.chars[index].advance += advance;
                if (glyph.glyph == 0) ++shaped.missing;
            }
            begin = end;
        }
    }

    const Ellipsis& EllipsisFor(FaceChoice face) {
        // The two low bits hold the synthetic styles: face 3 with both gives 3 * 4 + 1 + 2 = 15,
        // which no other combination of a face and its flags shares.
        const int key = face.face * 4 + (face.synthetic_bold ? 1 : 0) + (face.synthetic_italic ? 2 : 0);
        if (const auto found = ellipses.find(key); found != ellipses.end()) return found->second;
        Ellipsis& ellipsis = ellipses[key];
        // Without a face the entry stays empty, with no glyphs and advance 0, and callers can use
        // it unchecked.
        if (!face) return ellipsis;
        FontFace& font = fonts.Face(face.face);
        // Three full stops stand in when the face lacks the single character, so the ellipsis
        // keeps the look of the text it ends.
        const std::u32string text = font.Covers(kEllipsis) ? std::u32string(1, kEllipsis) : U"...";
        font.Shape(text, HB_SCRIPT_COMMON, scratch);
        const float widen = face.synthetic_bold ? kSyntheticBoldEm : 0;
        for (const ShapedGlyph& glyph : scratch) {
            const float advance = static_cast<float>(glyph.advance) / font.UnitsPerEm() + widen;
            ellipsis.glyphs.push_back({glyph.glyph, face, 0, advance, 0, 0});
            ellipsis.advance += advance;
        }
        return ellipsis;
    }

    // Sizes set by tags scale along with the style's: if a 20 unit style is fitted to 10, the
    // scale is 0.5 and a run tagged 30 comes out at 15.
    static float CharSize(const Shaped& shaped, size_t index, float scale) {
        return shaped.styled.formats[shaped.styled.chars[index].format].size * scale;
    }

    /// The line's width, trailing spaces left out.
    static float Width(const Shaped& shaped, float scale, const Line& line) {
        float width = 0;
        float pen = 0;
        for (uint32_t i = line.begin; i < line.end; ++i) {
            const CharInfo& info = shaped.chars[i];
            pen += info.advance * CharSize(shaped, i, scale);
            // The pen moves over spaces, but the width catches up only at the next visible
            // character, so inner spaces count and trailing ones do not.
            if (!info.space) width = pen;
        }
        return width;
    }

    /// Fills a line's width and its metrics, the largest of its characters'.
    static void Measure(const Shaped& shaped, float scale, Line& line) {
        line.width = Width(shaped, scale, line);
        line.ascent = line.descent = line.gap = 0;
        // An empty line takes the metrics of the newline that ends it, or else of the text's last character.
        const auto count = static_cast<uint32_t>(shaped.chars.size());
        uint32_t from = line.begin;
        uint32_t to = line.end;
        if (from == to && from < count) {
            to = from + 1;
        } else if (from == to && count > 0) {
            from = count - 1;
            to = count;
        }
        // Trailing spaces count towards the height although the width leaves them out, so a large
        // space can raise its line.
        for (uint32_t i = from; i < to; ++i) {
            const CharInfo& info = shaped.chars[i];
            const float size = CharSize(shaped, i, scale);
            line.ascent = std::max(line.ascent, info.ascent * size);
            line.descent = std::max(line.descent, info.descent * size);
            line.gap = std::max(line.gap, (info.line_height - info.ascent - info.descent) * size);
        }
    }

    // Greedy: each line takes what fits and, on overflow, goes back to the last allowed break.
    // With advances of 10 and a limit of 35, "ab cd" reaches 40 at "c" and goes back to index 3,
    // giving [0, 3) with width 20 and then [3, 5). An empty text has no lines.
    static Breaking Break(const Shaped& shaped, float scale, float limit) {
        Breaking result;
        const auto count = static_cast<uint32_t>(shaped.chars.size());
        uint32_t at = 0;
        while (at < count) {
            Line line;
            line.begin = at;
            float width = 0;
            // 0 means none yet. A recorded break is at least begin + 1, so the test against
            // line.begin tells the two apart.
            uint32_t last_break = 0;
            uint32_t i = at;
            bool ended = false;
            for (; i < count; ++i) {
                const CharInfo& info = shaped.chars[i];
                if (info.newline) {
                    line.end = i;
                    at = i + 1;
                    ended = true;
                    break;
                }
                const float next = width + info.advance * CharSize(shaped, i, scale);
                // Spaces may hang past the limit, and a character without advance stays with the
                // one before it. The first character of a line is accepted whatever its width;
                // without that, a narrow box would give empty lines for ever.
                if (next > limit + kFitSlack && !info.space && i > line.begin && info.advance > 0) {
                    if (last_break > line.begin) {
                        line.end = last_break;
                    } else {
                        line.end = i;
                        result.broke_word = true;
                    }
                    // Characters after the break are measured again as part of the next line.
                    at = line.end;
                    ended = true;
                    break;
                }
                width = next;
                if (info.break_after) last_break = i + 1;
            }
            if (!ended) {
                line.end = count;
                at = count;
            }
            Measure(shaped, scale, line);
            result.lines.push_back(line);
            // A text that ends with a newline has an empty last line.
            if (ended && at == count && shaped.chars[count - 1].newline) {
                Line empty;
                empty.begin = empty.end = count;
                Measure(shaped, scale, empty);
                result.lines.push_back(empty);
            }
        }
        return result;
    }

    /// The distance from a line's baseline to the next one's.
    static float Step(const Line& above, const Line& below, float spacing) {
        // With descent 4, ascent 16, gaps 2 and 3 and spacing 1 this is 23. The spacing scales the
        // whole distance, but never the first ascent or the last descent.
        return spacing * (above.descent + below.ascent + std::max(above.gap, below.gap));
    }

    static float Height(const std::vector<Line>& lines, float spacing) {
        if (lines.empty()) return 0;
        float height = lines.front().ascent + lines.back().descent;
        for (size_t i = 1; i < lines.size(); ++i) height += Step(lines[i - 1], lines[i], spacing);
        return height;
    }

    static float Widest(const std::vector<Line>& lines) {
        float widest = 0;
        for (const Line& line : lines) widest = std::max(widest, line.width);
        return widest;
    }

    static float WrapLimit(const TextStyle& style, float width) {
        // Infinity makes the overflow test in Break fail for any finite width, so only newlines
        // end lines.
        return style.wrap && width > 0 ? width : std::numeric_limits<float>::infinity();
    }

    // Finds the largest whole size that fits by bisection, taking it that whatever is smaller than
    // a fitting size fits too. Should the smallest not fit, it is returned all the same and the
    // overflow setting decides what is shown.
    float BestFit(const Shaped& shaped, const TextStyle& style, Vec2 box) const {
        const int low = std::max(1, static_cast<int>(std::ceil(style.min_size)));
        // A maximum below the minimum is raised to it, leaving a single candidate.
        const int high = std::max(low, static_cast<int>(std::floor(style.max_size)));
        const auto fits = [&](int size) {
            const float scale = static_cast<float>(size) / style.size;
            const Breaking breaking = Break(shaped, scale, WrapLimit(style, box.x));
            return !breaking.broke_word && Widest(breaking.lines) <= box.x + kFitSlack &&
                   Height(breaking.lines, style.line_spacing) <= box.y + kFitSlack;
        };
        if (!fits(low)) return static_cast<float>(low);
        int good = low;
        // The loop keeps good fitting and bad not fitting, with high + 1 counted as too large
        // untested. For sizes 10 to 40 it starts with 10 and 41 and tries 25 first.
        int bad = high + 1;
        while (bad - good > 1) {
            const int middle = good + (bad - good) / 2;
            (fits(middle) ? good : bad) = middle;
        }
        return static_cast<float>(good);
    }

    /// Drops what the box cannot hold, per the style's overflow; true when anything was dropped.
    bool Truncate(const Shaped& shaped, const TextStyle& style, Vec2 box, float scale, std::vector<Line>& lines) {
        size_t keep = 0;
        float height = 0;
        for (; keep < lines.size(); ++keep) {
            height += keep == 0 ? lines[0].ascent : Step(lines[keep - 1], lines[keep], style.line_spacing);
            // Tests the same sum Height would give for the lines so far. In a box 50 high, lines
            // with ascent 16, descent 4 and no gap need 20, 40 and 60, so two are kept. If not
            // even the first fits, no line is left and no ellipsis is shown.
            if (height + lines[keep].descent > box.y + kFitSlack) break;
        }
        const bool dropped_lines = keep < lines.size();
        lines.resize(keep);
        bool dropped = dropped_lines;
        for (size_t l = 0; l < lines.size(); ++l) {
            Line& line = lines[l];
            const bool too_wide = line.width > box.x + kFitSlack;
            const bool last = l + 1 == lines.size();
            // A line that fits is still shortened when it is the last one kept and must show that
            // lines after it are gone.
            if (!too_wide && !(style.overflow == Overflow::Ellipsis && last && dropped_lines)) continue;
            dropped = true;
            float room = box.x;
            if (style.overflow == Overflow::Ellipsis) {
                const uint32_t at = line.end > line.begin ? line.end - 1 : line.begin;
                const FaceChoice face = at < shaped.chars.size() ? shaped.chars[at].face : FaceChoice{};
                const float size = at < shaped.chars.size() ? CharSize(shaped, at, scale) : style.size * scale;
                // Room for the ellipsis is set aside before trimming. It can go below zero in a
                // narrow box; the line is then emptied and the ellipsis stands alone.
                room -= EllipsisFor(face).advance * size;
                line.ellipsis = true;
            }
            // Spaces at the end go even when the width fits, so that the ellipsis follows a
            // visible character.
            while (line.end > line.begin && (line.width > room + kFitSlack || shaped.chars[line.end - 1].space)) {
                --line.end;
                // Tests the character just removed: if it had no advance, the removal goes on back
                // to the base that carries it. Removing an accent at index 5 thus takes the letter
                // at 4 as well.
                while (line.end > line.begin && shaped.chars[line.end].advance == 0 && !shaped.chars[line.end].space) {
                    --line.end;  // keep marks with their base
                }
                // Ascent, descent and gap keep their values, so the heights tested above still
                // hold when Place stacks the lines.
                line.width = Width(shaped, scale, line);
            }
        }
        return dropped;
    }

    void Emit(const PlacedGlyph& glyph, float size, Vec2 pen, const Color& color, uint32_t source, TextLayout& layout) {
        // Drawing sizes are rounded to a few raster sizes, so nearby sizes share atlas cells and
        // the quad is scaled to fit.
        const int raster = RasterSize(size);
        if (raster <= 0) return;
        const GlyphKey key{glyph.face.face, glyph.glyph, raster, glyph.face.synthetic_bold,
                           glyph.face.synthetic_italic};
        const AtlasGlyph* cell = atlas.Find(key);
        if (cell == nullptr) {
            GlyphBitmap bitmap;
            FontFace& face = fonts.Face(glyph.face.face);
            // A failed glyph goes to the atlas as an empty bitmap, not as whatever the call left
            // behind.
            if (!face.Rasterize(glyph.glyph, raster, key.bold, key.italic, raster_pixels, bitmap)) bitmap = {};
            cell = atlas.Add(key, bitmap);
        }
        // Without a cell on a page there is nothing to draw, but Place still moves the pen by the
        // advance.
        if (cell == nullptr || cell->page < 0) return;
        // Turns raster pixels into layout units: size 33 is rasterised at 36, so each pixel covers
        // 33 / 36 of a unit.
        const float unit = size / static_cast<float>(raster);
        const Vec2 origin{pen.x + glyph.offset_x * size, pen.y + glyph.offset_y * size};
        // With y pointing up, the cell's top is measured up from the baseline, and the rect's
        // lower corner is found by taking off its height.
        const float top = origin.y + static_cast<float>(cell->top) * unit;
        const Vec2 extent{static_cast<float>(cell->width) * unit, static_cast<float>(cell->height) * unit};
        GlyphQuad quad;
        quad.rect = {{origin.x + static_cast<float>(cell->left) * unit, top - extent.y}, extent};
        quad.page = cell->page;
        quad.uv = cell->uv;
        quad.color = color;
        quad.glyph = glyph.glyph;
        quad.source = source;
        layout.quads.push_back(quad);
    }

    void Place(const Shaped& shaped, const TextStyle& style, Vec2 box, float scale, const std::vector<Line>& lines,
               TextLayout& layout) {
        const auto alignment = static_cast<int>(style.alignment);
        // The alignment counts row by row, three to a row: value 5 gives 1 and 2, middle and
        // right.
        const int vertical = alignment / 3;
        const int horizontal = alignment % 3;
        const float height = Height(lines, style.line_spacing);
        // The y of the text's upper edge. For a box 100 high and text 40 high it is 100 at the
        // top, 70 in the middle and 40 at the bottom.
        const float top = vertical == 0 ? box.y : vertical == 1 ? (box.y + height) / 2 : height;

        const auto& chars = shaped.styled.chars;
        const auto& formats = shaped.styled.formats;
        // Runs on across lines rather than restarting, which keeps the walk linear in the number
        // of glyphs.
        size_t next_glyph = 0;
        float baseline = 0;
        for (size_t l = 0; l < lines.size(); ++l) {
            const Line& line = lines[l];
            baseline = l == 0 ? top - line.ascent : baseline - Step(lines[l - 1], line, style.line_spacing);
            float width = line.width;
            const Ellipsis* ellipsis = nullptr;
            float ellipsis_size = 0;
            Color ellipsis_color = style.color;
            uint32_t ellipsis_source = 0;
            if (line.ellipsis) {
                // The ellipsis takes face, size, colour and source from the last character kept,
                // or from the line's first one if all were trimmed.
                const uint32_t at = line.end > line.begin ? line.end - 1 : line.begin;
                if (at < chars.size()) {
                    ellipsis = &EllipsisFor(shaped.chars[at].face);
                    ellipsis_size = CharSize(shaped, at, scale);
                    ellipsis_color = formats[chars[at].format].color;
                    ellipsis_source = chars[at].source;
                    // Added before the pen is set, so that centred and right-aligned lines make
                    // room for the ellipsis.
                    width += ellipsis->advance * ellipsis_size;
                }
            }
            float pen = horizontal == 0 ? 0 : horizontal == 1 ? (box.x - width) / 2 : box.x - width;

            while (next_glyph < shaped.glyphs.size() && shaped.glyphs[next_glyph].char_index < line.begin) ++next_glyph;
            for (; next_glyph < shaped.glyphs.size() && shaped.glyphs[next_glyph].char_index < line.end; ++next_glyph) {
                const PlacedGlyph& glyph = shaped.glyphs[next_glyph];
                const StyledChar& source = chars[glyph.char_index];
                const float size = CharSize(shaped, glyph.char_index, scale);
                Emit(glyph, size, {pen, baseline}, formats[source.format].color, source.source, layout);
                pen += glyph.advance * size;
            }
            if (ellipsis != nullptr) {
                for (const PlacedGlyph& glyph : ellipsis->glyphs) {
                    Emit(glyph, ellipsis_size, {pen, baseline}, ellipsis_color, ellipsis_source, layout);
                    pen += glyph.advance * ellipsis_size;
                }
            }
            layout.size.x = std::max(layout.size.x, width);
        }
        layout.size.y = height;
        layout.line_count = static_cast<int>(lines.size());
    }
};

// Both objects are kept by reference and must outlive the typesetter.
Typesetter::Typesetter(FontLibrary& fonts, GlyphAtlas& atlas) : impl_(std::make_unique<Impl>(fonts, atlas)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
Typesetter::~Typesetter() = default;

// Rounds up to a step that grows with the size, which limits how many versions of a glyph the
// atlas holds: 21 gives 22, 33 gives 36, 70 gives 72 and 130 gives 144. Beyond 256 glyphs are
// enlarged instead.
int Typesetter::RasterSize(float size) {
    // Written as a negation so that NaN ends here too.
    if (!(size > 0)) return 0;
    // The slack keeps a size such as 16.0005, a product of scaling, at 16 instead of moving it to
    // the next step.
    const int whole = static_cast<int>(std::ceil(size - kFitSlack));
    int step = 1;
    if (whole > 128) {
        step = 16;
    } else if (whole > 64) {
        step = 8;
    } else if (whole > 32) {
        step = 4;
    } else if (whole > 16) {
        step = 2;
    }
    return std::clamp((whole + step - 1) / step * step, kSmallestRaster, kLargestRaster);
}

TextLayout Typesetter::Layout(std::string_view text, const TextStyle& style, Vec2 box) {
    TextLayout layout;
    // The size is the divisor of the scale below, so zero, negative, NaN and infinite sizes return
    // an empty layout.
    if (!(style.size > 0) || !std::isfinite(style.size)) return layout;
    const Shaped& shaped = impl_->Shape(text, style);
    // Taken from the whole text, before any of it is dropped to fit the box.
    layout.missing_glyphs = shaped.missing;
    layout.font_size = style.best_fit ? impl_->BestFit(shaped, style, box) : style.size;
    const float scale = layout.font_size / style.size;

    std::vector<Line> lines = Impl::Break(shaped, scale, Impl::WrapLimit(style, box.x)).lines;
    if (style.overflow != Overflow::Overflow) layout.truncated = impl_->Truncate(shaped, style, box, scale, lines);
    impl_->Place(shaped, style, box, scale, lines, layout);
    return layout;
}

Vec2 Typesetter::Measure(std::string_view text, const TextStyle& style, float width_limit) {
    if (!(style.size > 0) || !std::isfinite(style.size)) return {};
    const Shaped& shaped = impl_->Shape(text, style);
    // Scale 1 is the style's own size; best fit and truncation play no part here.
    const Breaking breaking = Impl::Break(shaped, 1, Impl::WrapLimit(style, width_limit));
    return {Impl::Widest(breaking.lines), Impl::Height(breaking.lines, style.line_spacing)};
}

}  // namespace engine::text
