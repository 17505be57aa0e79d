#pragma once

#include <string>

#include "engine/audio/clip.h"

namespace test {

inline constexpr int kToneRate = 44100;

/// A 440 Hz sine at half volume.
engine::audio::Clip Tone(double seconds, int channels = 1);

/// The same tone as a file of a libsndfile format (SF_FORMAT_* major and minor kinds).
std::string EncodeTone(int format, double seconds);

}  // namespace test
