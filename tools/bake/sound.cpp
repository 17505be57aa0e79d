/*
 * Renders a recipe to samples and writes them as Ogg. RenderRecipe settles how long to render,
 * adds the synthesised layers to the played tracks, and finishes the mix; BakeSound wraps it with
 * parsing, writing and measuring.
 */
#include "bake/sound.h"

#include <algorithm>

#include "bake/audio_file.h"

namespace bake {

Clip RenderRecipe(const Recipe& recipe) {
    double end = 0;
    for (const Layer& layer : recipe.layers) end = std::max(end, LayerEnd(layer));
    for (const Track& track : recipe.tracks) {
        for (const Note& note : track.notes) end = std::max(end, note.at + note.length + recipe.tail);
    }
    const double length = recipe.length.value_or(end);
    // A loop renders past its length so that there is a tail to fold back: length 4 with tail 1
    // renders at least 5 seconds.
    const double seconds = recipe.loop ? std::max(length + recipe.tail, end) : length;
    const auto frames = static_cast<std::size_t>(seconds * kSampleRate);

    Clip clip = recipe.tracks.empty() ? Clip{1, {}} : RenderTracks(recipe.tracks, seconds, recipe.reverb);
    std::vector<float> synthesised;
    Synthesise(recipe.layers, recipe.seed, synthesised);
    synthesised.resize(std::max(synthesised.size(), frames));
    clip.samples.resize(frames * clip.channels);
    for (std::size_t frame = 0; frame < synthesised.size(); ++frame) {
        if (frame >= frames && !recipe.loop) break;
        if (frame >= clip.Frames()) clip.samples.resize((frame + 1) * clip.channels);
        // Layers are a single channel, added equally to each channel of the clip.
        for (int c = 0; c < clip.channels; ++c) clip.samples[frame * clip.channels + c] += synthesised[frame];
    }
    if (!recipe.stereo) clip = ToMono(clip);

    // Levelling follows folding, trimming and fading, since those change the samples whose
    // loudness counts.
    if (recipe.loop) {
        FoldLoop(clip, static_cast<std::size_t>(length * kSampleRate));
        Level(clip, recipe.loudness);
        CheckSeam(clip);
    } else {
        TrimTail(clip);
        FadeEdges(clip, kEdgeFadeSeconds);
        Level(clip, recipe.loudness);
    }
    return clip;
}

// Rendering comes first, so a recipe that fails creates no folder.
SoundSummary BakeSound(const std::string& recipe, const std::filesystem::path& ogg) {
    const Clip clip = RenderRecipe(ParseRecipe(recipe));
    std::filesystem::create_directories(ogg.parent_path());
    WriteOgg(clip, ogg);
    return {clip.Seconds(), clip.channels, Measure(clip)};
}

}  // namespace bake
