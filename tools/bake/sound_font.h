#pragma once

#include <filesystem>
#include <vector>

#include "bake/clip.h"

namespace bake {

/// One note: start and length in seconds, key and velocity as in MIDI (60 is middle C; velocity 1 to 127).
struct Note {
    double at = 0;
    double length = 0.25;
    int key = 60;
    int velocity = 100;
};

/// One instrument: a General MIDI program (0 to 127), or the percussion kit, where keys pick the drum.
struct Track {
    int program = 0;
    bool drums = false;
    double volume = 1;  // 0 to 1
    double pan = 0;     // -1 left to 1 right
    std::vector<Note> notes;
};

/// At most this many tracks play at once; one of MIDI's sixteen channels is kept for the percussion kit.
constexpr std::size_t kMaxTracks = 15;

/// The packaged General MIDI sound font, looked up in the system's data folders ($XDG_DATA_DIRS, by default
/// /usr/local/share and /usr/share). Throws a std::runtime_error saying which package brings it when it is absent.
std::filesystem::path FindSoundFont();

/// Plays the tracks on the sound font and returns `seconds` of stereo sound, including what still rings.
/// `reverb` is the room's level, 0 to 1.
Clip RenderTracks(const std::vector<Track>& tracks, double seconds, double reverb);

}  // namespace bake
