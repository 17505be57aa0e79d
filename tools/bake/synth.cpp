/*
 * Synthesises layers of sound into a mono buffer, sample by sample. Synthesise seeds a random
 * generator per layer and picks start, pitch and gain for each repetition; Render then runs the
 * oscillator through the optional vowel formants, the layer's filter and the envelope, and adds
 * the result to the buffer. Oscillators and filters carry state from one sample to the next, so
 * they must be called once per frame, in order. The noise draws from the same generator as the
 * repetitions, which makes the order of draws part of the sound.
 */
#include "bake/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <random>

#include "bake/clip.h"

namespace bake {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kFilterUpdateFrames = 16;   // cutoff sweeps recompute the coefficients this often
constexpr double kMinimumAttack = 0.001;  // seconds; an instant start clicks
constexpr double kVoiceTop = 3500;        // Hz

// The frequency ratio of an interval: 12 gives 2, -12 gives 0.5 and 0 gives 1.
double Semitones(double semitones) {
    return std::pow(2.0, semitones / 12);
}

// `t` runs from 0 to 1. An exponential glide covers equal intervals in equal times: 200 to 800 Hz
// is at 400 halfway, where a linear one is at 500. It needs both ends above zero, otherwise the
// linear form is used.
double Glide(double from, double to, double t, bool exponential) {
    if (exponential && from > 0 && to > 0) return from * std::pow(to / from, t);
    return from + (to - from) * t;
}

// With no decay the second test in `held` cannot succeed once the attack is over, so the division
// by e.decay is never reached with zero.
double EnvelopeAt(const Envelope& e, double length, double time) {
    const double attack = std::max(e.attack, kMinimumAttack);
    auto held = [&](double t) {
        if (t < attack) return t / attack;
        if (t < attack + e.decay) return 1 - (1 - e.sustain) * (t - attack) / e.decay;
        return e.sustain;
    };
    if (time < length) return held(time);
    if (e.release <= 0) return 0.0;
    // The release starts from the level reached at `length`, not from the sustain level. With
    // attack 0.1, length 0.05 and release 0.2, it starts at 0.5 and has fallen to 0.25 at time
    // 0.15.
    return std::max(0.0, held(length) * (1 - (time - length) / e.release));
}

/// polyBLEP: rounds off the jump of a saw or square so that high notes don't alias into a buzz.
double Blep(double phase, double step) {
    // The correction goes from -1 at the jump to 0 one step later; the branch below rises from 0
    // to 1 just before it. With step 0.01 and phase 0.005, t is 0.5 and the result -0.25, which
    // moves a saw from -0.99 to -0.74.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

class Oscillator {
public:
    Oscillator(Source source, std::mt19937& random) : _source(source), _random(random) {}

    double Next(double frequency) {
        // The step is the part of a cycle covered by one frame. Capping it at half a cycle keeps
        // the pitch within the Nyquist limit and lets a single subtraction wrap the phase.
        const double step = std::min(frequency / kSampleRate, 0.5);
        double value = 0;
        switch (_source) {
            case Source::Sine:
                value = std::sin(kTwoPi * _phase);
                break;
            case Source::Saw:
                value = 2 * _phase - 1 - Blep(_phase, step);
                break;
            case Source::Square:
                // A square jumps up at phase 0 and down at 0.5, hence two corrections of opposite
                // sign, the second taken half a cycle on.
                value = (_phase < 0.5 ? 1 : -1) + Blep(_phase, step) - Blep(std::fmod(_phase + 0.5, 1.0), step);
                break;
            case Source::Triangle:
                value = 1 - 4 * std::abs(_phase - 0.5);
                break;
            case Source::WhiteNoise:
                value = White();
                break;
            case Source::PinkNoise:
                value = Pink();
                break;
        }
        _phase += step;
        if (_phase >= 1) _phase -= 1;
        return value;
    }

private:
    double White() { return std::uniform_real_distribution<double>(-1, 1)(_random); }

    // Paul Kellet's filter: white noise through a bank of one-pole filters, -3 dB per octave.
    double Pink() {
        const double white = White();
        _pink[0] = 0.99886 * _pink[0] + white * 0.0555179;
        _pink[1] = 0.99332 * _pink[1] + white * 0.0750759;
        _pink[2] = 0.96900 * _pink[2] + white * 0.1538520;
        _pink[3] = 0.86650 * _pink[3] + white * 0.3104856;
        _pink[4] = 0.55000 * _pink[4] + white * 0.5329522;
        _pink[5] = -0.7616 * _pink[5] - white * 0.0168980;
        const double pink = _pink[0] + _pink[1] + _pink[2] + _pink[3] + _pink[4] + _pink[5] + _pink[6] + white * 0.5362;
        // Set after the sum on purpose: the sum uses the value from the previous frame.
        _pink[6] = white * 0.115926;
        return pink * 0.11;
    }

    Source _source;
    // Borrowed from Synthesise, which must keep the generator alive while the oscillator runs.
    std::mt19937& _random;
    double _phase = 0;
    double _pink[7] = {};
};

/// The biquads of the audio EQ cookbook, in direct form I.
class Biquad {
public:
    explicit Biquad(const Filter& filter) : _filter(filter) {}

    double Next(double x, double progress) {
        if (_filter.type == FilterType::None) return x;
        // The counter starts at 0, so the first frame tunes the filter before the coefficients are
        // used.
        if (_frame++ % kFilterUpdateFrames == 0) Tune(Glide(_filter.from, _filter.to, progress, true));
        const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    void Tune(double cutoff) {
        // Keeping the cutoff below half the sample rate, and q at 0.1 or more, keeps alpha
        // positive and finite, which a stable filter needs.
        const double w = kTwoPi * std::clamp(cutoff, 10.0, kSampleRate * 0.45) / kSampleRate;
        const double alpha = std::sin(w) / (2 * std::max(_filter.q, 0.1));
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (_filter.type) {
            case FilterType::LowPass:
                b0 = b2 = (1 - c) / 2, b1 = 1 - c;
                break;
            case FilterType::HighPass:
                b0 = b2 = (1 + c) / 2, b1 = -(1 + c);
                break;
            case FilterType::BandPass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
            case FilterType::None:
                break;
        }
        const double a0 = 1 + alpha;
        _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0;
        _a1 = -2 * c / a0, _a2 = (1 - alpha) / a0;
    }

    Filter _filter;
    long _frame = 0;
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

/// The three formants of each vowel: centre (Hz), sharpness, gain.
struct Formant {
    double centre, q, gain;
};
const std::map<std::string, std::array<Formant, 3>>& Vowels() {
    static const std::map<std::string, std::array<Formant, 3>> vowels{
        {"a", {{{800, 5, 1}, {1200, 8, 0.6}, {2500, 10, 0.25}}}},
        {"e", {{{500, 5, 1}, {1900, 8, 0.5}, {2500, 10, 0.25}}}},
        {"i", {{{300, 5, 1}, {2300, 9, 0.4}, {3000, 10, 0.25}}}},
        {"o", {{{450, 5, 1}, {800, 8, 0.6}, {2600, 10, 0.15}}}},
        {"u", {{{325, 5, 1}, {700, 8, 0.4}, {2500, 10, 0.1}}}},
    };
    return vowels;
}

/// A source through a vowel's formants, in parallel, each gliding to the next vowel's.
class Voice {
public:
    explicit Voice(const Layer& layer) {
        if (layer.vowelFrom.empty()) return;
        const auto& from = Vowels().at(layer.vowelFrom);
        // Without a second vowel the formants stand still. The centres glide, while sharpness and
        // gain stay those of the first vowel: from a to i the first formant passes about 490 Hz
        // halfway between 800 and 300. An unknown vowel makes at() throw, so names should be
        // checked with KnownVowel first.
        const auto& to = Vowels().at(layer.vowelTo.empty() ? layer.vowelFrom : layer.vowelTo);
        for (std::size_t i = 0; i < from.size(); ++i) {
            _formants.emplace_back(Filter{FilterType::BandPass, from[i].centre, to[i].centre, from[i].q});
            _gains.push_back(from[i].gain);
        }
    }

    double Next(double x, double progress) {
        if (_formants.empty()) return x;
        double y = 0;
        for (std::size_t i = 0; i < _formants.size(); ++i) y += _gains[i] * _formants[i].Next(x, progress);
        return _soften.Next(y, progress);
    }

private:
    // Above its formants a voice is soft; a raw oscillator's top harmonics would buzz.
    Biquad _soften{Filter{FilterType::LowPass, kVoiceTop, kVoiceTop, 0.707}};
    std::vector<Biquad> _formants;
    std::vector<double> _gains;
};

void Render(const Layer& layer, double start, double pitch, double gain, std::mt19937& random,
            std::vector<float>& mono) {
    const double duration = layer.length + layer.envelope.release;
    // A negative start is moved to 0, which shifts the sound rather than cutting off its
    // beginning.
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * kSampleRate);
    const auto frames = static_cast<std::size_t>(duration * kSampleRate);
    // The buffer grows but never shrinks, and the samples below are added to what is already
    // there, so layers and repetitions can overlap.
    if (mono.size() < first + frames) mono.resize(first + frames);
    Oscillator oscillator(layer.source, random);
    Voice voice(layer);
    Biquad filter(layer.filter);
    for (std::size_t i = 0; i < frames; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        // Glides finish when the held time ends; through the release progress stays at 1. The tiny
        // minimum avoids dividing by a zero length.
        const double progress = std::min(1.0, time / std::max(layer.length, 1e-6));
        double frequency = Glide(layer.from, layer.to, progress, layer.exponentialSweep) * pitch;
        if (layer.vibratoDepth > 0) {
            frequency *= Semitones(layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * time));
        }
        // The envelope comes last, so the release also fades what the filters still ring with.
        const double value = filter.Next(voice.Next(oscillator.Next(frequency), progress), progress);
        mono[first + i] += static_cast<float>(value * EnvelopeAt(layer.envelope, layer.length, time) * gain);
    }
}

}  // namespace

bool KnownVowel(const std::string& vowel) {
    return Vowels().contains(vowel);
}

double LayerEnd(const Layer& layer) {
    const Repeat& r = layer.repeat;
    // An upper bound, as it counts the full jitter. At 1 s, with 3 plays 0.5 apart, jitter 0.1,
    // length 0.2 and release 0.05, it is 2.35 s.
    return layer.at + (r.count - 1) * r.every + r.jitter + layer.length + layer.envelope.release;
}

void Synthesise(const std::vector<Layer>& layers, std::uint32_t seed, std::vector<float>& mono) {
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const Layer& layer = layers[index];
        // Mixing in the index gives each layer its own random sequence, so editing one layer
        // leaves the others' sound alone, as long as their positions stay the same.
        std::seed_seq sequence{seed, static_cast<std::uint32_t>(index)};
        std::mt19937 random(sequence);
        std::uniform_real_distribution<double> unit(0, 1);
        for (int i = 0; i < layer.repeat.count; ++i) {
            // Start, pitch and gain are drawn in this order, in separate statements. Swapping them
            // would change the sound that a given seed produces.
            const double start = layer.at + i * layer.repeat.every + layer.repeat.jitter * unit(random);
            // 2 * unit - 1 spreads evenly around 0, so a range of 12 semitones gives ratios
            // between 0.5 and 2.
            const double pitch = Semitones(layer.repeat.pitch * (2 * unit(random) - 1));
            const double gain = layer.gain * (1 - layer.repeat.gain * unit(random));
            Render(layer, start, pitch, gain, random, mono);
        }
    }
}

}  // namespace bake
