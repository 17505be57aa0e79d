/*
 * Works on clips in memory after they have been made: measures and sets their level, mixes them
 * down, trims and fades their ends, folds loops and checks how they join. Samples are interleaved,
 * so lengths are counted in frames and multiplied by the channels, and times are turned into
 * frames with kSampleRate. Level builds on Measure; the other functions stand alone and keep no
 * state between calls.
 */
#include "bake/post.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace bake {

namespace {

constexpr double kBlockSeconds = 0.01;
constexpr double kGateDb = 20;
constexpr double kTailDb = 60;
constexpr double kSeamWindowSeconds = 0.003;
constexpr double kSeamTolerance = 2.5;  // times the largest step near the join
constexpr double kSeamFloor = 0.002;    // steps this small are inaudible whatever the neighbours

// Zero has no logarithm, so silence gets -200, the same value an unmeasured Loudness starts with.
double Db(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -200;
}
double Amplitude(double db) {
    return std::pow(10.0, db / 20);
}

}  // namespace

Loudness Measure(const Clip& clip) {
    Loudness loudness;
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    loudness.peak = Db(peak);

    // 441 frames, so 882 samples in stereo, where both channels share a block. The last block may
    // be shorter and is averaged over its own length.
    const auto block = static_cast<std::size_t>(kBlockSeconds * kSampleRate) * clip.channels;
    std::vector<double> energies;
    for (std::size_t start = 0; start < clip.samples.size(); start += block) {
        const std::size_t end = std::min(clip.samples.size(), start + block);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i) sum += double(clip.samples[i]) * clip.samples[i];
        energies.push_back(sum / double(end - start));
    }
    if (energies.empty()) return loudness;
    // Energies are squared amplitudes, so 20 dB is a factor of 100. Blocks of 0.04, 0.01 and
    // 0.0001 give a gate of 0.0004; the first two average 0.025, which is about -16 dBFS.
    const double gate = *std::max_element(energies.begin(), energies.end()) * std::pow(10.0, -kGateDb / 10);
    double sum = 0;
    int count = 0;
    for (double energy : energies) {
        // In a silent clip the gate itself is 0. The second test keeps such blocks out, so rms
        // stays at -200 instead of becoming the logarithm of zero.
        if (energy >= gate && energy > 0) sum += energy, ++count;
    }
    if (count > 0) loudness.rms = 10 * std::log10(sum / count);
    return loudness;
}

Clip ToMono(const Clip& clip) {
    if (clip.channels == 1) return clip;
    Clip mono{1, std::vector<float>(clip.Frames())};
    for (std::size_t frame = 0; frame < mono.samples.size(); ++frame) {
        float sum = 0;
        for (int c = 0; c < clip.channels; ++c) sum += clip.samples[frame * clip.channels + c];
        mono.samples[frame] = sum / float(clip.channels);
    }
    return mono;
}

void FoldLoop(Clip& clip, std::size_t frames) {
    const std::size_t length = frames * clip.channels;
    if (length == 0) throw std::runtime_error("a loop needs a length");
    if (clip.samples.size() < length) clip.samples.resize(length);
    // A tail longer than the loop wraps round several times. The length is a multiple of the
    // channels, so sides stay apart: in a stereo loop of 3 frames, sample 7 lands on sample 1,
    // both on the right.
    for (std::size_t i = length; i < clip.samples.size(); ++i) clip.samples[i % length] += clip.samples[i];
    clip.samples.resize(length);
}

void TrimTail(Clip& clip) {
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    // 60 dB down is a thousandth of the peak. A silent clip has a floor of 0 and is cut to
    // nothing.
    const float floor = peak * float(Amplitude(-kTailDb));
    std::size_t last = clip.samples.size();
    while (last > 0 && std::abs(clip.samples[last - 1]) <= floor) --last;
    // Rounds up to whole frames: when the last stereo sample kept is the fifth, 3 frames or 6
    // samples remain.
    const std::size_t frames = (last + clip.channels - 1) / clip.channels;
    clip.samples.resize(frames * clip.channels);
}

void FadeEdges(Clip& clip, double seconds) {
    const std::size_t frames = clip.Frames();
    // At most half the clip, so the two fades never overlap. With kEdgeFadeSeconds this is 176
    // frames.
    const std::size_t fade = std::min(frames / 2, static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        // Half a cosine, from 0 at the outermost frame through 0.5 midway, without a corner at
        // either end.
        const float gain = float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(fade)));
        for (int c = 0; c < clip.channels; ++c) {
            clip.samples[i * clip.channels + c] *= gain;
            clip.samples[(frames - 1 - i) * clip.channels + c] *= gain;
        }
    }
}

Loudness Level(Clip& clip, double targetRms) {
    const Loudness before = Measure(clip);
    if (before.peak < kSilenceDb) {
        throw std::runtime_error("the clip is silent (peak " + std::to_string(int(std::lround(before.peak))) +
                                 " dBFS)");
    }
    // The smaller gain wins. For a target of -18 with rms -30 and peak -10, 12 dB is wanted but
    // the peak allows 6.4, so the clip ends at rms -23.6 and peak -3.6.
    const double gainDb = std::min(targetRms - before.rms, kPeakTargetDb - before.peak);
    const auto gain = float(Amplitude(gainDb));
    for (float& s : clip.samples) s *= gain;
    // No second measurement is needed: the gate in Measure is relative to the loudest block, so a
    // gain shifts both levels equally.
    return {before.peak + gainDb, before.rms + gainDb};
}

void CheckSeam(const Clip& clip) {
    const std::size_t frames = clip.Frames();
    const auto window = static_cast<std::size_t>(kSeamWindowSeconds * kSampleRate);
    if (frames < 4 * window) throw std::runtime_error("the loop is too short to check its join");
    // Wraps past the end, so the loop below can run straight across the join into the start.
    auto at = [&](std::size_t frame, int c) { return clip.samples[(frame % frames) * clip.channels + c]; };
    for (int c = 0; c < clip.channels; ++c) {
        double nearby = 0;
        for (std::size_t i = frames - window; i < frames + window; ++i) {
            // Step i == frames is the join itself and must not count among its neighbours. With a
            // largest nearby step of 0.01, a join of up to 0.025 passes.
            if (i != frames) nearby = std::max(nearby, double(std::abs(at(i, c) - at(i - 1, c))));
        }
        const double join = std::abs(at(0, c) - at(frames - 1, c));
        if (join > kSeamFloor && join > kSeamTolerance * nearby) {
            throw std::runtime_error("the loop does not join: its end jumps by " + std::to_string(join) +
                                     " into its start");
        }
    }
}

}  // namespace bake
