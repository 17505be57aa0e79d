#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bake/sound_font.h"
#include "bake/synth.h"

namespace bake {

/// A sound recipe (name.sound.json) read into seconds, Hz and MIDI numbers; docs/assets.md describes the text.
struct Recipe {
    std::uint32_t seed = 1;
    double loudness = -20;  // dBFS over the part that sounds
    bool stereo = false;
    bool loop = false;
    std::optional<double> length;  // seconds; a loop must give it
    double tail = 1;               // seconds rendered past the end for what still rings
    double reverb = 0.2;
    std::vector<Layer> layers;
    std::vector<Track> tracks;
};

/// Throws a std::runtime_error that says where the recipe is wrong: invalid JSON, an unknown key, a value of the
/// wrong type or out of range, an unknown note name.
Recipe ParseRecipe(const std::string& text);

/// The MIDI key of a note name such as "C4" (60), "F#3" or "Bb5".
std::optional<int> NoteKey(const std::string& name);

}  // namespace bake
