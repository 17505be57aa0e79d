/*
 * Plays note tracks through FluidSynth into a stereo clip. RenderTracks finds the sound font, sets
 * up a synthesiser of its own with one channel per melodic track, and turns all notes into one
 * list of on and off events sorted by frame. It then alternates between sending the events that
 * are due and rendering audio up to the next one. Calls may overlap on several threads, since only
 * creating and deleting synthesisers shares a lock.
 */
#include "bake/sound_font.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bake/owned.h"

namespace bake {

namespace {

constexpr const char* kSoundFontFile = "sounds/sf2/TimGM6mb.sf2";
constexpr const char* kSoundFontPackage = "timgm6mb-soundfont";
// Channels count from 0 here, so this is MIDI's channel 10, the percussion channel.
constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;
constexpr double kSynthGain = 0.3;  // leaves room for chords; levelling sets the final loudness
// The most frames rendered in one call, and the size of the left and right buffers.
constexpr int kBlockFrames = 64;

// The library sets up and tears down state that all its synthesisers share, its sound font loaders among it, as
// they come and go, and takes no lock for that: they come and go one at a time, and each then plays on its own.
std::mutex lifecycle;

// Must not run while the caller holds lifecycle, as the mutex is not recursive.
void DeleteSynth(fluid_synth_t* synth) {
    const std::lock_guard hold(lifecycle);
    delete_fluid_synth(synth);
}

using Settings = Owned<fluid_settings_t, delete_fluid_settings>;
using Synth = Owned<fluid_synth_t, DeleteSynth>;

struct Event {
    std::size_t frame;
    bool on;
    int channel;
    int key;
    int velocity;
};

// Melodic tracks step over the drum channel: track 8 gets channel 8, track 9 gets 10 and track 14
// gets 15, the last there is. Drum tracks all share channel 9.
int Channel(std::size_t track, bool drums) {
    if (drums) return kDrumChannel;
    const int channel = static_cast<int>(track);
    return channel >= kDrumChannel ? channel + 1 : channel;
}

// Maps 0 to 1 onto a controller's 0 to 127, clamping what lies outside; 0.5 gives 64, which is the
// centre for pan.
int Midi(double value) {
    return std::clamp(static_cast<int>(std::lround(value * 127)), 0, 127);
}

}  // namespace

std::filesystem::path FindSoundFont() {
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::istringstream folders(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    std::string searched;
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty entry would otherwise turn into a path relative to the current folder.
        if (folder.empty()) continue;
        auto candidate = std::filesystem::path(folder) / kSoundFontFile;
        if (std::filesystem::is_regular_file(candidate)) return candidate;
        searched += (searched.empty() ? "" : ", ") + candidate.string();
    }
    throw std::runtime_error(std::string("this recipe plays notes, but the sound font (package ") + kSoundFontPackage +
                             ") is not installed; looked for " + searched);
}

Clip RenderTracks(const std::vector<Track>& tracks, double seconds, double reverb) {
    if (tracks.size() > kMaxTracks) throw std::runtime_error("more than 15 tracks");
    // The log functions belong to the whole process, so they are set once. Errors still get
    // printed.
    static std::once_flag quiet;
    std::call_once(quiet, [] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    });
    const std::filesystem::path font = FindSoundFont();

    Settings settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", kSynthGain);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings.get(), "synth.reverb.active", reverb > 0 ? 1 : 0);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", std::clamp(reverb, 0.0, 1.0));
    fluid_settings_setint(settings.get(), "synth.threadsafe-api", 0);
    // Declared after settings so that it is destroyed first; a synthesiser needs its settings for
    // as long as it lives.
    Synth synth;
    int id = FLUID_FAILED;
    {
        // The block releases the lock before the throw below, which destroys synth and so takes
        // the lock again in DeleteSynth.
        const std::lock_guard hold(lifecycle);
        synth.reset(new_fluid_synth(settings.get()));
        if (synth) id = fluid_synth_sfload(synth.get(), font.c_str(), 1);
    }
    if (id == FLUID_FAILED) throw std::runtime_error("cannot load the sound font " + font.string());

    std::vector<Event> events;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const Track& track = tracks[i];
        const int channel = Channel(i, track.drums);
        if (fluid_synth_program_select(synth.get(), channel, id, track.drums ? kDrumBank : 0, track.program) !=
            FLUID_OK) {
            throw std::runtime_error("the sound font has no program " + std::to_string(track.program));
        }
        fluid_synth_cc(synth.get(), channel, 7, Midi(track.volume));
        fluid_synth_cc(synth.get(), channel, 10, Midi((track.pan + 1) / 2));
        for (const Note& note : track.notes) {
            const auto start = static_cast<std::size_t>(note.at * kSampleRate);
            // At least one frame after the start. With both on the same frame, the sort would put
            // the end first and the note would never stop.
            const auto end = std::max(start + 1, static_cast<std::size_t>((note.at + note.length) * kSampleRate));
            events.push_back({start, true, channel, note.key, note.velocity});
            events.push_back({end, false, channel, note.key, 0});
        }
    }
    // At one moment, notes end before the next ones start, so a repeated key sounds again.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });

    const auto frames = static_cast<std::size_t>(seconds * kSampleRate);
    Clip clip{2, std::vector<float>(frames * 2)};
    std::vector<float> left(kBlockFrames), right(kBlockFrames);
    std::size_t next = 0;
    for (std::size_t frame = 0; frame < frames;) {
        // Sends everything due by now, so the next event left, if there is one, lies ahead and the
        // subtraction below cannot wrap.
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            const Event& e = events[next];
            if (e.on) {
                fluid_synth_noteon(synth.get(), e.channel, e.key, e.velocity);
            } else {
                fluid_synth_noteoff(synth.get(), e.channel, e.key);
            }
        }
        std::size_t count = std::min<std::size_t>(kBlockFrames, frames - frame);
        // Cuts the block short at the next event: at frame 128 with an event at 150, 22 frames are
        // rendered and the event goes out at 150.
        if (next < events.size()) count = std::min(count, std::max<std::size_t>(1, events[next].frame - frame));
        fluid_synth_write_float(synth.get(), static_cast<int>(count), left.data(), 0, 1, right.data(), 0, 1);
        for (std::size_t i = 0; i < count; ++i) {
            clip.samples[(frame + i) * 2] = left[i];
            clip.samples[(frame + i) * 2 + 1] = right[i];
        }
        frame += count;
    }
    return clip;
}

}  // namespace bake
