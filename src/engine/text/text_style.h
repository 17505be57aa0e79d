#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/math.h"

namespace engine::text {

/// Where the lines sit in their box: vertically upper, middle or lower, horizontally left, center or right.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
constexpr auto EnumNames(Alignment) {
    return std::to_array<std::pair<std::string_view, Alignment>>({{"UpperLeft", Alignment::UpperLeft},
                                                                  {"UpperCenter", Alignment::UpperCenter},
                                                                  {"UpperRight", Alignment::UpperRight},
                                                                  {"MiddleLeft", Alignment::MiddleLeft},
                                                                  {"MiddleCenter", Alignment::MiddleCenter},
                                                                  {"MiddleRight", Alignment::MiddleRight},
                                                                  {"LowerLeft", Alignment::LowerLeft},
                                                                  {"LowerCenter", Alignment::LowerCenter},
                                                                  {"LowerRight", Alignment::LowerRight}});
}

/// What happens to text that does not fit its box. `Overflow` draws all of it outside the box; `Truncate` drops the
/// lines that do not fit the height and, without wrapping, the characters past the width; `Ellipsis` does the same
/// and ends the last line shown with "…" when anything was dropped.
enum class Overflow { Overflow, Truncate, Ellipsis };

/// How a label looks. Sizes are pixels per em, in the same units as the box.
struct TextStyle {
    std::string family = "Comfortaa";
    float size = 32;
    bool bold = false;
    /// Slanted synthetically where the family has no italic face.
    bool italic = false;
    Color color = kBlack;
    /// A multiple of the font's own distance between baselines.
    float line_spacing = 1;
    Alignment alignment = Alignment::UpperLeft;
    /// Breaks lines at spaces and between CJK characters to fit the box's width; "\n" always breaks.
    bool wrap = true;
    Overflow overflow = Overflow::Overflow;
    /// Takes the largest size from `min_size` to `max_size`, in whole pixels, at which the text fits the box, in place
    /// of `size`. Sizes set by tags scale with it.
    bool best_fit = false;
    float min_size = 10;
    float max_size = 64;
    /// Reads the tags <b>, <i>, <color=#rrggbb[aa]> or <color=name>, <size=N> and <size=N%>, each closed by its
    /// </name>. Any other tag is shown as written.
    bool rich_text = true;
};

}  // namespace engine::text
