/*
 * Turns a family name or a character into a loaded font face, using fontconfig to search and
 * FreeType to open files. Find and FallbackFor both go through Resolve, which remembers
 * fontconfig's answer for a family and style, and Load, which opens a file once and hands out its
 * position in the face list as the id. FallbackFor turns to AnyFontWith only when no fallback
 * family has the character. The face list only grows until the library is destroyed, so ids stay
 * valid. An empty FaceChoice stands for failure throughout.
 */
#include "engine/text/font_library.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/text/backend/font_face.h"

namespace engine::text {
namespace {

// Used both for cache keys and for comparing names, so "Arial" and "ARIAL" are one family. The
// lambda takes an unsigned char because std::tolower is undefined for negative values.
std::string Folded(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// Copies the n-th value out, since the pattern owns the string it returns. A missing property and
// an index past the last value both give an empty string.
std::string StringOf(FcPattern* pattern, const char* object, int n = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || value == nullptr) return {};
    return reinterpret_cast<const char*>(value);
}

// fontconfig writes the value only on a match, so a missing property leaves the fallback in place.
int IntOf(FcPattern* pattern, const char* object, int fallback) {
    int value = fallback;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

// A font can carry several family names, for instance in different languages, so each is compared
// until StringOf runs out. An empty `family` never matches, because the end test comes first.
bool HasFamily(FcPattern* pattern, std::string_view family) {
    const std::string wanted = Folded(family);
    for (int n = 0;; ++n) {
        const std::string name = StringOf(pattern, FC_FAMILY, n);
        if (name.empty()) return false;
        if (Folded(name) == wanted) return true;
    }
}

// The set is borrowed from the pattern and must not be destroyed here. It is read only after the
// lookup has matched.
bool PatternHasChar(FcPattern* pattern, char32_t codepoint) {
    FcCharSet* set = nullptr;
    return FcPatternGetCharSet(pattern, FC_CHARSET, 0, &set) == FcResultMatch && FcCharSetHasChar(set, codepoint);
}

// Describes the wanted font before any configuration rules are applied. The family may be null,
// which leaves the name out; fontconfig copies the string otherwise.
Pattern Request(const char* family, bool bold, bool italic) {
    Pattern pattern(FcPatternCreate());
    if (family != nullptr) FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return pattern;
}

// A face's position in Impl::faces is its FaceId, so entries must never be removed or reordered.
struct LoadedFace {
    std::string path;
    int index = 0;
    std::string family;
    std::unique_ptr<FontFace> face;
};

/// A family as fontconfig resolved it for one weight and slant: the matched file, or nothing when not installed.
struct Resolved {
    // Null when the family is not installed. The choice stays empty until Find or FallbackFor
    // needs the face, so resolving a family opens no font file.
    Pattern match;
    FaceChoice choice;
};

}  // namespace

// Order matters: a character found in several of these families is drawn with the earliest.
std::vector<std::string> DefaultFallbackFamilies() {
    return {"Noto Sans",          "Noto Sans Arabic",   "Noto Sans Hebrew",   "Noto Sans Devanagari",
            "Noto Sans Thai",     "Noto Sans CJK SC",   "Noto Sans Bengali",  "Noto Sans Tamil",
            "Noto Sans Armenian", "Noto Sans Georgian", "Noto Sans Ethiopic", "Noto Sans Symbols",
            "Noto Sans Symbols2", "Noto Sans Math"};
}

struct FontLibrary::Impl {
    FcConfig* config = nullptr;
    FT_Library freetype = nullptr;
    std::vector<std::string> fallback_families;
    std::vector<LoadedFace> faces;
    // The index is part of the key because one collection file can hold several faces.
    std::map<std::pair<std::string, int>, FaceId> by_file;
    // Callers keep references into this map while they load faces; std::map never moves its
    // entries on insertion.
    std::map<std::tuple<std::string, bool, bool>, Resolved> by_family;
    std::unordered_map<uint64_t, FaceChoice> by_char;
    // Both warning sets ignore the style, so asking for the same missing family in regular and in
    // bold warns once.
    std::set<std::string> warned_families;
    std::set<char32_t> warned_chars;

    // Patterns and faces go before the fontconfig and FreeType handles they were obtained with.
    // The members' own destructors would run only after this body, which is too late.
    ~Impl() {
        by_family.clear();
        faces.clear();
        if (freetype != nullptr) FT_Done_FreeType(freetype);
        if (config != nullptr) FcConfigDestroy(config);
    }

    /// The face of a fontconfig match, loading its file on first use.
    FaceChoice Load(FcPattern* match, bool bold, bool italic) {
        const std::string path = StringOf(match, FC_FILE);
        const int index = IntOf(match, FC_INDEX, 0);
        if (path.empty()) return {};
        FaceId id = -1;
        if (const auto found = by_file.find({path, index}); found != by_file.end()) {
            id = found->second;
        } else {
            auto face = std::make_unique<FontFace>(freetype, path, index);
            // A file that fails gets no entry in either container, so each id in by_file refers to
            // a loaded face.
            if (!face->Loaded()) {
                log::Warning("cannot load the font file " + path);
                return {};
            }
            // The size before the push is the index the new face will have.
            id = static_cast<FaceId>(faces.size());
            faces.push_back({path, index, StringOf(match, FC_FAMILY), std::move(face)});
            by_file[{path, index}] = id;
        }
        const FontFace& face = *faces[static_cast<size_t>(id)].face;
        // Only what the real face lacks is faked: bold asked of a regular face sets
        // synthetic_bold, while bold asked of a bold face does not. The flags belong to the
        // request, so one id can be returned with different flags.
        return {id, bold && !face.Bold(), italic && !face.Italic()};
    }

    // Returns the cached entry itself, so that callers can store the loaded choice in it. A family
    // that is not installed is cached too, with a null match.
    Resolved& Resolve(const std::string& family, bool bold, bool italic) {
        const auto key = std::make_tuple(Folded(family), bold, italic);
        if (const auto found = by_family.find(key); found != by_family.end()) return found->second;
        Resolved resolved;
        if (config != nullptr) {
            Pattern pattern = Request(family.c_str(), bold, italic);
            // The configuration's rules run first, then the defaults fill in what is still unset;
            // fontconfig expects both before matching.
            FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
            FcDefaultSubstitute(pattern.get());
            FcResult result = FcResultNoMatch;
            resolved.match.reset(FcFontMatch(config, pattern.get(), &result));
            // fontconfig answers with the nearest font even when the family is absent, so a match
            // that does not carry the requested name is discarded.
            if (resolved.match && !HasFamily(resolved.match.get(), family)) resolved.match.reset();
        }
        return by_family.emplace(key, std::move(resolved)).first->second;
    }

    // The last resort: goes through the installed fonts in fontconfig's order of preference and
    // takes the first that has the character and loads.
    FaceChoice AnyFontWith(char32_t codepoint, bool bold, bool italic) {
        if (config == nullptr) return {};
        Pattern pattern = Request("sans-serif", bold, italic);
        CharSet chars(FcCharSetCreate());
        FcCharSetAddChar(chars.get(), codepoint);
        // The character set only influences the order, so each candidate is still checked below.
        // The pattern holds its own reference to the set.
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars.get());
        FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        // Trimming drops fonts that add no characters to those before them. The first font with
        // the wanted character always adds it, so it survives.
        const std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
            FcFontSort(config, pattern.get(), FcTrue, nullptr, &result));
        if (!sorted) return {};
        for (int i = 0; i < sorted->nfont; ++i) {
            if (!PatternHasChar(sorted->fonts[i], codepoint)) continue;
            // The sorted set holds bare font patterns; preparing one merges it with the request
            // into a new pattern that is owned here.
            Pattern match(FcFontRenderPrepare(config, pattern.get(), sorted->fonts[i]));
            if (match) {
                if (const FaceChoice choice = Load(match.get(), bold, italic)) return choice;
            }
        }
        return {};
    }
};

FontLibrary::FontLibrary(std::vector<std::string> fallback_families) : impl_(std::make_unique<Impl>()) {
    impl_->fallback_families = std::move(fallback_families);
    impl_->config = FcInitLoadConfigAndFonts();
    if (impl_->config == nullptr) log::Warning("fontconfig found no configuration; no fonts can be found");
    if (FT_Init_FreeType(&impl_->freetype) != 0) {
        // Null is the sign of failure that Find and FallbackFor test before anything else, and it
        // keeps the destructor from closing a library that never opened.
        impl_->freetype = nullptr;
        log::Error("FreeType failed to start");
    }
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontLibrary::~FontLibrary() = default;

FaceChoice FontLibrary::Find(std::string_view family, bool bold, bool italic) {
    if (impl_->freetype == nullptr) return {};
    Resolved& resolved = impl_->Resolve(std::string(family), bold, italic);
    if (!resolved.choice && resolved.match) resolved.choice = impl_->Load(resolved.match.get(), bold, italic);
    // The insertion succeeds only the first time, which limits the warning to one per family.
    if (!resolved.choice && impl_->warned_families.insert(Folded(family)).second) {
        log::Warning("the font family \"" + std::string(family) + "\" is not installed; using fallback fonts");
    }
    return resolved.choice;
}

FaceChoice FontLibrary::FallbackFor(char32_t codepoint, bool bold, bool italic) {
    if (impl_->freetype == nullptr) return {};
    // The two low bits hold the style and the rest the character: "A" (0x41) in bold gives 0x105,
    // in bold italic 0x107.
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 2) | (bold ? 1U : 0U) | (italic ? 2U : 0U);
    if (const auto found = impl_->by_char.find(key); found != impl_->by_char.end()) return found->second;

    FaceChoice choice;
    for (const std::string& family : impl_->fallback_families) {
        Resolved& resolved = impl_->Resolve(family, bold, italic);
        // fontconfig's own character list is consulted first, which avoids opening files that
        // cannot help.
        if (!resolved.match || !PatternHasChar(resolved.match.get(), codepoint)) continue;
        if (!resolved.choice) resolved.choice = impl_->Load(resolved.match.get(), bold, italic);
        // The opened face has the final say, as it may differ from fontconfig's list.
        if (resolved.choice && Covers(resolved.choice.face, codepoint)) {
            choice = resolved.choice;
            break;
        }
    }
    if (!choice) choice = impl_->AnyFontWith(codepoint, bold, italic);
    if (!choice && impl_->warned_chars.insert(codepoint).second) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codepoint));
        log::Warning(std::string("no installed font has the character ") + code);
    }
    // An empty choice is stored as well, so the full search is not repeated for a character no
    // font has.
    impl_->by_char[key] = choice;
    return choice;
}

// The range test makes the -1 of an empty choice simply cover nothing.
bool FontLibrary::Covers(FaceId face, char32_t codepoint) const {
    return face >= 0 && face < FaceCount() && impl_->faces[static_cast<size_t>(face)].face->Covers(codepoint);
}

// An id out of range throws, -1 included, since it becomes a huge index. The reference points into
// the face list, so copy the string if it must outlast the loading of another face.
const std::string& FontLibrary::Family(FaceId face) const {
    return impl_->faces.at(static_cast<size_t>(face)).family;
}

const std::string& FontLibrary::Path(FaceId face) const {
    return impl_->faces.at(static_cast<size_t>(face)).path;
}

int FontLibrary::FaceCount() const {
    return static_cast<int>(impl_->faces.size());
}

// The face is held by pointer, so this reference survives growth of the list.
FontFace& FontLibrary::Face(FaceId face) {
    return *impl_->faces.at(static_cast<size_t>(face)).face;
}

}  // namespace engine::text
