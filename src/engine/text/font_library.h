#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

class FontFace;

/// Index of a loaded font file in its library; stable for the library's life.
using FaceId = int;

/// A face for some text, and what the face lacks and so has to be faked when drawing.
struct FaceChoice {
    FaceId face = -1;
    bool synthetic_bold = false;
    bool synthetic_italic = false;

    explicit operator bool() const { return face >= 0; }
    bool operator==(const FaceChoice&) const = default;
};

/// The families tried, in order, for characters that the requested family lacks.
std::vector<std::string> DefaultFallbackFamilies();

/// Finds installed fonts by family name, loads each file once and keeps it for the library's life.
/// Main thread only.
class FontLibrary {
public:
    explicit FontLibrary(std::vector<std::string> fallback_families = DefaultFallbackFamilies());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The installed face of `family` nearest to the weight and slant asked for. A family that is not installed
    /// gives an empty choice and one warning per family; its text is then drawn with fallback fonts.
    FaceChoice Find(std::string_view family, bool bold, bool italic);

    /// A face that has the character: the first fallback family that covers it, else any installed font.
    /// Empty when no font has it. Answers are cached per character.
    FaceChoice FallbackFor(char32_t codepoint, bool bold, bool italic);

    bool Covers(FaceId face, char32_t codepoint) const;
    /// The family name as the font file gives it first.
    const std::string& Family(FaceId face) const;
    const std::string& Path(FaceId face) const;
    int FaceCount() const;

    /// For the typesetter and the tests of this folder; the type is defined by the backend.
    FontFace& Face(FaceId face);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::text
