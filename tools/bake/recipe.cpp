/*
 * Turns the JSON text of a sound recipe into a checked Recipe. ParseRecipe reads the settings of
 * the whole sound, then hands each entry of "layers" to ReadLayer and of "tracks" to ReadTrack,
 * which go down into envelopes, filters, notes and sequences. Each JSON object is wrapped in a
 * Reader, which refuses unknown keys and checks types and ranges. The first fault throws a
 * std::runtime_error that says where it is. The length of a beat is worked out first and passed
 * down, so most positions and lengths leave here in seconds.
 */
#include "bake/recipe.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace bake {

namespace {

using Json = nlohmann::ordered_json;

constexpr double kDefaultLoopTail = 4;  // seconds; the sound font's reverb rings this long
constexpr double kDefaultGate = 0.9;    // a note of a sequence sounds for this part of its length
constexpr int kDefaultVelocity = 90;

/// One JSON object of the recipe, with the path that error messages name; refuses keys it was not asked about.
class Reader {
public:
    // Unknown keys are refused at once, so a misspelt optional key cannot pass as a default. A new
    // key must be added to the set its caller passes. The JSON is held by reference and has to
    // outlive the Reader.
    Reader(const Json& json, std::string where, std::set<std::string> keys) : _json(json), _where(std::move(where)) {
        if (!json.is_object()) Fail("must be an object");
        for (const auto& [key, value] : json.items()) {
            if (!keys.contains(key)) Fail("unknown key \"" + key + "\"");
        }
    }

    bool Has(const std::string& key) const { return _json.contains(key); }
    const Json& operator[](const std::string& key) const { return _json.at(key); }
    // Builds the path for a nested Reader, so a message can read "layers[0].filter: cutoff is
    // missing". At the top of the recipe the path is empty and the key stands alone.
    std::string Where(const std::string& key) const { return _where.empty() ? key : _where + "." + key; }

    // Both limits are allowed values. The fallback is returned as it is, without the range check,
    // and a value out of range is refused, not clamped.
    double Number(const std::string& key, double fallback, double low, double high) const {
        if (!Has(key)) return fallback;
        const Json& value = _json.at(key);
        if (!value.is_number()) Fail(key + " must be a number");
        const double number = value.get<double>();
        if (number < low || number > high) {
            Fail(key + " must be from " + Text(low) + " to " + Text(high));
        }
        return number;
    }

    bool Bool(const std::string& key, bool fallback) const {
        if (!Has(key)) return fallback;
        if (!_json.at(key).is_boolean()) Fail(key + " must be true or false");
        return _json.at(key).get<bool>();
    }

    // The key must be present, as there is no fallback. Callers look the result up in a map with
    // at(), so each choice offered needs an entry there.
    std::string Choice(const std::string& key, const std::set<std::string>& choices) const {
        const Json& value = _json.at(key);
        if (!value.is_string() || !choices.contains(value.get<std::string>())) {
            std::string list;
            for (const auto& c : choices) list += (list.empty() ? "" : ", ") + c;
            Fail(key + " must be one of " + list);
        }
        return value.get<std::string>();
    }

    [[noreturn]] void Fail(const std::string& message) const {
        throw std::runtime_error(_where.empty() ? message : _where + ": " + message);
    }

private:
    static std::string Text(double value) {
        // A stream writes 60 where std::to_string would write 60.000000.
        std::ostringstream text;
        text << value;
        return text.str();
    }

    const Json& _json;
    std::string _where;
};

double Hz(int key) {
    // Key 69 is A4 at 440 Hz and 12 keys double the frequency: key 81 gives 880 and key 60 about
    // 261.6.
    return 440 * std::pow(2.0, (key - 69) / 12.0);
}

double Pitch(const Json& value, const Reader& reader, const std::string& key) {
    // A bare number is a frequency here, not a MIDI key: 69 means 69 Hz, while Key reads the same
    // number as A4. Zero and negative numbers fall through to the error.
    if (value.is_number() && value.get<double>() > 0) return value.get<double>();
    if (value.is_string()) {
        if (const auto note = NoteKey(value.get<std::string>())) return Hz(*note);
    }
    reader.Fail(key + " must be a frequency in Hz or a note name such as \"A4\"");
}

/// A value that is one pitch, or a list of two that it glides between.
std::pair<double, double> PitchRange(const Json& value, const Reader& reader, const std::string& key) {
    // One pitch fills both ends, which is a glide that stays put. A list of any other length goes
    // on to Pitch and is refused there.
    if (value.is_array() && value.size() == 2) return {Pitch(value[0], reader, key), Pitch(value[1], reader, key)};
    const double pitch = Pitch(value, reader, key);
    return {pitch, pitch};
}

// No beat is passed in: these times are plain seconds and do not follow the tempo. Sustain is a
// level from 0 to 1, not a time. Keys left out keep the defaults of Envelope.
Envelope ReadEnvelope(const Json& json, const std::string& where) {
    const Reader r(json, where, {"attack", "decay", "sustain", "release"});
    Envelope e;
    e.attack = r.Number("attack", e.attack, 0, 60);
    e.decay = r.Number("decay", e.decay, 0, 60);
    e.sustain = r.Number("sustain", e.sustain, 0, 1);
    e.release = r.Number("release", e.release, 0, 60);
    return e;
}

Filter ReadFilter(const Json& json, const std::string& where) {
    const Reader r(json, where, {"type", "cutoff", "q"});
    static const std::map<std::string, FilterType> types{
        {"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}, {"bandpass", FilterType::BandPass}};
    Filter f;
    f.type = types.at(r.Choice("type", {"lowpass", "highpass", "bandpass"}));
    if (!r.Has("cutoff")) r.Fail("cutoff is missing");
    // The cutoff takes the same forms as a pitch, so it can be a note name or a list of two to
    // sweep between.
    std::tie(f.from, f.to) = PitchRange(r["cutoff"], r, "cutoff");
    f.q = r.Number("q", f.q, 0.1, 50);
    return f;
}

// `beat` is the number of seconds in one beat, or 1 without a tempo. It scales the layer's own
// times and those of its repeats, but not the envelope or the vibrato.
Layer ReadLayer(const Json& json, const std::string& where, double beat) {
    const Reader r(json, where,
                   {"at", "length", "wave", "noise", "pitch", "sweep", "vibrato", "envelope", "filter", "vowel", "gain",
                    "repeat"});
    static const std::map<std::string, Source> sources{{"sine", Source::Sine},        {"square", Source::Square},
                                                       {"saw", Source::Saw},          {"triangle", Source::Triangle},
                                                       {"white", Source::WhiteNoise}, {"pink", Source::PinkNoise}};
    Layer layer;
    // Equal answers mean that both keys are there or neither is, and both cases are wrong.
    if (r.Has("wave") == r.Has("noise")) r.Fail("give either \"wave\" or \"noise\"");
    layer.source = r.Has("wave") ? sources.at(r.Choice("wave", {"sine", "square", "saw", "triangle"}))
                                 : sources.at(r.Choice("noise", {"white", "pink"}));
    layer.at = r.Number("at", 0, 0, 3600) * beat;
    // The default is scaled as well: at tempo 120 a layer without a length lasts 0.05 s.
    layer.length = r.Number("length", 0.1, 0, 3600) * beat;
    if (r.Has("pitch")) std::tie(layer.from, layer.to) = PitchRange(r["pitch"], r, "pitch");
    if (r.Has("sweep")) layer.exponentialSweep = r.Choice("sweep", {"exponential", "linear"}) == "exponential";
    // The defaults for rate and depth count only when a vibrato object is given, so an empty one
    // turns on 5 and 0.3.
    if (r.Has("vibrato")) {
        const Reader v(r["vibrato"], r.Where("vibrato"), {"rate", "depth"});
        layer.vibratoRate = v.Number("rate", 5, 0, 100);
        layer.vibratoDepth = v.Number("depth", 0.3, 0, 24);
    }
    if (r.Has("envelope")) layer.envelope = ReadEnvelope(r["envelope"], r.Where("envelope"));
    if (r.Has("filter")) layer.filter = ReadFilter(r["filter"], r.Where("filter"));
    if (r.Has("vowel")) {
        const Json& vowel = r["vowel"];
        // Both entries must be text before they are read as such. A single vowel is used for both
        // ends.
        const bool glide = vowel.is_array() && vowel.size() == 2 && vowel[0].is_string() && vowel[1].is_string();
        layer.vowelFrom = glide ? vowel[0].get<std::string>() : vowel.is_string() ? vowel.get<std::string>() : "";
        layer.vowelTo = glide ? vowel[1].get<std::string>() : layer.vowelFrom;
        if (!KnownVowel(layer.vowelFrom) || !KnownVowel(layer.vowelTo)) {
            r.Fail("vowel must be one of a, e, i, o, u, or a list of two to glide between");
        }
    }
    layer.gain = r.Number("gain", 1, 0, 10);
    if (r.Has("repeat")) {
        // Only `every` and `jitter` are times and follow the beat; `pitch` and `gain` are taken as
        // they are.
        const Reader p(r["repeat"], r.Where("repeat"), {"count", "every", "jitter", "pitch", "gain"});
        layer.repeat.count = static_cast<int>(p.Number("count", 1, 1, 10000));
        layer.repeat.every = p.Number("every", 0, 0, 3600) * beat;
        layer.repeat.jitter = p.Number("jitter", 0, 0, 3600) * beat;
        layer.repeat.pitch = p.Number("pitch", 0, 0, 48);
        layer.repeat.gain = p.Number("gain", 0, 0, 1);
    }
    return layer;
}

// Takes a key number or a note name, where Pitch would take a frequency.
int Key(const Json& value, const Reader& reader) {
    if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() <= 127) return value.get<int>();
    if (value.is_string()) {
        if (const auto key = NoteKey(value.get<std::string>())) return *key;
    }
    reader.Fail("note must be a note name such as \"C4\" or a MIDI key from 0 to 127");
}

/// "C4/1 E4+G4/0.5 r/1 | ...": notes or chords (joined by +) or rests (r), each with its length after the slash;
/// bar lines are for the reader.
void ReadSequence(const Reader& r, double beat, double offset, Track& track) {
    if (!r["sequence"].is_string()) r.Fail("sequence must be text");
    const int times = static_cast<int>(r.Number("times", 1, 1, 1000));
    const double gate = r.Number("gate", kDefaultGate, 0.05, 4);
    const int velocity = static_cast<int>(r.Number("velocity", kDefaultVelocity, 1, 127));
    std::vector<Note> phrase;
    // Counted in beats, not seconds, and turned into seconds only when a note is stored.
    double time = 0;
    std::istringstream tokens(r["sequence"].get<std::string>());
    for (std::string token; tokens >> token;) {
        if (token == "|") continue;
        const auto slash = token.find('/');
        char* end = nullptr;
        // `end` is set only when there is a slash, and the test below checks for the slash first,
        // so a null `end` is never read. "C4/" gives length 0 and "C4/1x" leaves an x behind; both
        // are refused.
        const double length = slash == std::string::npos ? 0 : std::strtod(token.c_str() + slash + 1, &end);
        if (slash == std::string::npos || length <= 0 || *end != '\0') {
            r.Fail("sequence: \"" + token + "\" needs a length, as in C4/1");
        }
        std::istringstream keys(token.substr(0, slash));
        for (std::string name; std::getline(keys, name, '+');) {
            if (name == "r") continue;
            const auto key = NoteKey(name);
            if (!key) r.Fail("sequence: unknown note \"" + name + "\"");
            // At tempo 120 a beat is 0.5 s. In "C4/1 E4+G4/0.5 r/1" with the default gate, C4
            // starts at 0 and sounds for 0.45 s, and E4 and G4 start together at 0.5 s for 0.225
            // s. A gate above 1 makes notes run into the next ones.
            phrase.push_back({time * beat, length * gate * beat, *key, velocity});
        }
        // Rests move the time on too, so one at the end lengthens the turn: the phrase above lasts
        // 2.5 beats, and its second turn starts at 1.25 s.
        time += length;
    }
    for (int turn = 0; turn < times; ++turn) {
        // Taken by copy, because each turn shifts the start and the phrase has to stay as it was
        // for the next one.
        for (Note note : phrase) {
            note.at += offset + turn * time * beat;
            track.notes.push_back(note);
        }
    }
}

Track ReadTrack(const Json& json, const std::string& where, double beat) {
    const Reader r(json, where,
                   {"program", "drums", "volume", "pan", "notes", "sequence", "at", "times", "gate", "velocity"});
    Track track;
    track.program = static_cast<int>(r.Number("program", 0, 0, 127));
    track.drums = r.Bool("drums", false);
    track.volume = r.Number("volume", 1, 0, 1);
    track.pan = r.Number("pan", 0, -1, 1);
    // A track may have both. The sequence's notes then come first in the list and the single notes
    // after them, so the list is not sorted by time.
    if (!r.Has("notes") && !r.Has("sequence")) r.Fail("a track needs \"notes\" or a \"sequence\"");
    // Shifts the whole track, the sequence as well as the single notes.
    const double offset = r.Number("at", 0, 0, 3600) * beat;
    if (r.Has("sequence")) ReadSequence(r, beat, offset, track);
    if (r.Has("notes")) {
        if (!r["notes"].is_array()) r.Fail("notes must be a list");
        for (std::size_t i = 0; i < r["notes"].size(); ++i) {
            const Reader n(r["notes"][i], r.Where("notes[" + std::to_string(i) + "]"),
                           {"at", "note", "length", "velocity"});
            if (!n.Has("note")) n.Fail("note is missing");
            // Single notes sound for their full length, as the gate belongs to sequences, and
            // their velocity defaults to 100 instead of kDefaultVelocity.
            track.notes.push_back({offset + n.Number("at", 0, 0, 3600) * beat,
                                   n.Number("length", 0.25, 0.001, 3600) * beat, Key(n["note"], n),
                                   static_cast<int>(n.Number("velocity", 100, 1, 127))});
        }
    }
    return track;
}

}  // namespace

// The whole name has to match: a letter in either case, at most one sharp or flat, and an octave
// of one digit that may be negative. The first b is the note and a second one the flat, so "b4" is
// B and "bb4" is B flat.
std::optional<int> NoteKey(const std::string& name) {
    static const std::regex pattern("([A-Ga-g])([#b]?)(-?[0-9])");
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    std::smatch match;
    if (!std::regex_match(name, match, pattern)) return std::nullopt;
    // Octave -1 starts at key 0, hence the + 1: C4 is 0 + 5 * 12 = 60 and A4 is 9 + 60 = 69.
    int key = steps.at(static_cast<char>(std::toupper(match[1].str()[0]))) + (std::stoi(match[3]) + 1) * 12;
    if (match[2] == "#") ++key;
    if (match[2] == "b") --key;
    // Checked after the sharp or flat, which can cross the limits: G9 is 127 and passes, while G#9
    // is 128 and "Cb-1" is -1.
    if (key < 0 || key > 127) return std::nullopt;
    return key;
}

Recipe ParseRecipe(const std::string& text) {
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw std::runtime_error("invalid JSON");
    const Reader r(json, "",
                   {"seed", "loudness", "stereo", "loop", "length", "tail", "reverb", "tempo", "layers", "tracks"});
    Recipe recipe;
    // Seconds per beat, 0.5 at tempo 120. Without a tempo it is 1, so the same keys are then read
    // as seconds.
    const double beat = r.Has("tempo") ? 60 / r.Number("tempo", 120, 20, 400) : 1;
    // The upper limit is the largest 32-bit value, which a double holds exactly, so the cast
    // cannot overflow. A fraction is cut off.
    recipe.seed = static_cast<std::uint32_t>(r.Number("seed", 1, 0, 4294967295.0));
    recipe.loudness = r.Number("loudness", recipe.loudness, -60, -6);
    recipe.stereo = r.Bool("stereo", false);
    recipe.loop = r.Bool("loop", false);
    // Left unset without the key, which is how the check below tells a loop with no length.
    if (r.Has("length")) recipe.length = r.Number("length", 1, 0.01, 3600) * beat;
    if (recipe.loop && !recipe.length) r.Fail("a loop needs a \"length\"");
    // The tail stays in seconds whatever the tempo, unlike the length. Only its default depends on
    // whether the sound loops.
    recipe.tail = r.Number("tail", recipe.loop ? kDefaultLoopTail : recipe.tail, 0, 60);
    recipe.reverb = r.Number("reverb", recipe.reverb, 0, 1);
    // Checked before the loops below, which go through the entries by index.
    for (const char* list : {"layers", "tracks"}) {
        if (r.Has(list) && !r[list].is_array()) r.Fail(std::string(list) + " must be a list");
    }
    if (r.Has("layers")) {
        for (std::size_t i = 0; i < r["layers"].size(); ++i) {
            recipe.layers.push_back(ReadLayer(r["layers"][i], "layers[" + std::to_string(i) + "]", beat));
        }
    }
    if (r.Has("tracks")) {
        // The message spells the limit out, so it has to be changed together with kMaxTracks.
        if (r["tracks"].size() > kMaxTracks) r.Fail("at most 15 tracks");
        for (std::size_t i = 0; i < r["tracks"].size(); ++i) {
            recipe.tracks.push_back(ReadTrack(r["tracks"][i], "tracks[" + std::to_string(i) + "]", beat));
        }
    }
    // Looks at what was read, not at the keys, so empty lists are refused as well.
    if (recipe.layers.empty() && recipe.tracks.empty()) r.Fail("a recipe needs \"layers\" or \"tracks\"");
    return recipe;
}

}  // namespace bake
