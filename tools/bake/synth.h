#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bake {

enum class Source { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise };
enum class FilterType { None, LowPass, HighPass, BandPass };

/// Attack, decay and release in seconds; sustain is a level from 0 to 1 held until the layer's length ends.
struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double sustain = 1;
    double release = 0.05;
};

/// A two-pole filter whose cutoff (Hz) glides from `from` to `to` over the layer; `q` sets its sharpness.
struct Filter {
    FilterType type = FilterType::None;
    double from = 1000;
    double to = 1000;
    double q = 0.707;
};

/// Plays a layer `count` times, `every` seconds apart, each moved later by up to `jitter` seconds, its pitch by up
/// to `pitch` semitones either way and its gain lowered by up to the fraction `gain`, at random.
struct Repeat {
    int count = 1;
    double every = 0;
    double jitter = 0;
    double pitch = 0;
    double gain = 0;
};

/// One synthesised sound: an oscillator or a noise, shaped by an envelope and a filter. Times are in seconds and
/// pitches in Hz; an oscillator's pitch glides from `from` to `to` over the layer's length.
struct Layer {
    double at = 0;
    double length = 0.1;  // held time, before the release
    Source source = Source::Sine;
    double from = 440;
    double to = 440;
    bool exponentialSweep = true;
    double vibratoRate = 0;   // Hz
    double vibratoDepth = 0;  // semitones
    Envelope envelope;
    Filter filter;
    std::string vowelFrom;  // a voice: the source through the formants of a vowel (a, e, i, o, u), gliding to
    std::string vowelTo;    // vowelTo over the layer's length; empty for none
    double gain = 1;
    Repeat repeat;
};

/// Whether `vowel` is one the synthesiser can shape.
bool KnownVowel(const std::string& vowel);

/// When the last repetition of the layer has fully died away, in seconds.
double LayerEnd(const Layer& layer);

/// Adds every layer into `mono` (44.1 kHz), growing it as needed. The same `seed` gives the same samples.
void Synthesise(const std::vector<Layer>& layers, std::uint32_t seed, std::vector<float>& mono);

}  // namespace bake
