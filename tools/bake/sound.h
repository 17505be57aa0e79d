#pragma once

#include <filesystem>
#include <string>

#include "bake/clip.h"
#include "bake/post.h"
#include "bake/recipe.h"

namespace bake {

/// Plays a recipe: the layers and the tracks mixed, mono unless the recipe asks for stereo, then finished for the
/// game: a loop folded to its length and checked at its join, any other clip trimmed and faded at both ends, and
/// every clip levelled. Throws a std::runtime_error for a silent clip, a bad join or a missing sound font.
Clip RenderRecipe(const Recipe& recipe);

struct SoundSummary {
    double seconds = 0;
    int channels = 1;
    Loudness loudness;
};

/// Bakes a recipe's text into an Ogg Vorbis file.
SoundSummary BakeSound(const std::string& recipe, const std::filesystem::path& ogg);

}  // namespace bake
