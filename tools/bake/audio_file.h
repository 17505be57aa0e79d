#pragma once

#include <filesystem>

#include "bake/clip.h"

namespace bake {

/// Writes the clip as Ogg Vorbis at 44.1 kHz. Throws a std::runtime_error when the file cannot be written.
void WriteOgg(const Clip& clip, const std::filesystem::path& path);

/// Reads any sound file libsndfile knows, at its own rate. Throws a std::runtime_error when it cannot.
Clip ReadSound(const std::filesystem::path& path);

}  // namespace bake
