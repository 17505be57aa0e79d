#pragma once

#include <cstddef>

#include "bake/clip.h"

namespace bake {

/// No baked clip peaks above this level, in dBFS; a little below the ceiling leaves room for the encoder.
constexpr double kPeakCeilingDb = -3;
constexpr double kPeakTargetDb = -3.6;
/// A clip whose peak stays below this level, in dBFS, is silent.
constexpr double kSilenceDb = -60;
/// Length of the fades at both ends of a clip that does not loop, in seconds.
constexpr double kEdgeFadeSeconds = 0.004;

/// Levels in dBFS. `rms` is measured over the part that sounds: 10 ms blocks within 20 dB of the loudest block,
/// so that a short click with a long quiet tail is as loud as a long one.
struct Loudness {
    double peak = -200;
    double rms = -200;
};

Loudness Measure(const Clip& clip);

/// The average of the channels.
Clip ToMono(const Clip& clip);

/// Makes a loop exactly `frames` long by adding everything past its end onto its start, as the next turn of the
/// loop would hear it ring on.
void FoldLoop(Clip& clip, std::size_t frames);

/// Cuts the quiet end: whatever follows the last sample within 60 dB of the peak.
void TrimTail(Clip& clip);

/// Fades both ends in and out over `seconds`.
void FadeEdges(Clip& clip, double seconds);

/// Scales the clip to `targetRms` dBFS, less where its peak would pass kPeakTargetDb. Throws a
/// std::runtime_error for a silent clip. Returns the levels after scaling.
Loudness Level(Clip& clip, double targetRms);

/// Throws a std::runtime_error when the end of a loop does not run on smoothly into its start: when the step
/// across the join is well beyond the steps just before and after it.
void CheckSeam(const Clip& clip);

}  // namespace bake
