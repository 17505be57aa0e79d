#pragma once

#include <cstddef>
#include <vector>

namespace bake {

/// Every clip the bake makes runs at this rate, in frames per second.
constexpr int kSampleRate = 44100;

/// Sound in memory: samples in [-1, 1], interleaved when there is more than one channel.
struct Clip {
    int channels = 1;
    std::vector<float> samples;

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
};

}  // namespace bake
