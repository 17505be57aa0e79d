/*
 * Registers the fields of the sound settings structs under fixed names, one Describe per struct.
 * The collections nest: an event holds tracks, a track holds steps, and each level describes just
 * its own list.
 */
#include "shell/sound/audio_config.h"

namespace ZeluCore {

void AudioClipPath::Describe(engine::Type<AudioClipPath>& type) {
    type.Field("name", &AudioClipPath::name).Field("path", &AudioClipPath::path);
}

void AudioClipPaths::Describe(engine::Type<AudioClipPaths>& type) {
    type.Field("paths", &AudioClipPaths::paths);
}

void AudioConfig::Describe(engine::Type<AudioConfig>& type) {
    // The names given here are separate strings, so renaming a member leaves the registered name
    // as it was; change both if they are to stay alike.
    type.Field("audioClipId", &AudioConfig::audioClipId)
        .Field("volume", &AudioConfig::volume)
        .Field("pitch", &AudioConfig::pitch)
        .Field("forceKeepReference", &AudioConfig::forceKeepReference);
}

void AudioStepConfigCollection::Describe(engine::Type<AudioStepConfigCollection>& type) {
    type.Field("stepConfigs", &AudioStepConfigCollection::stepConfigs);
}

void AudioSimultaneousConfigCollection::Describe(engine::Type<AudioSimultaneousConfigCollection>& type) {
    type.Field("simultaneousConfigs", &AudioSimultaneousConfigCollection::simultaneousConfigs);
}

void BackgroundMusicConfig::Describe(engine::Type<BackgroundMusicConfig>& type) {
    type.Field("audioClip", &BackgroundMusicConfig::audioClip)
        .Field("volume", &BackgroundMusicConfig::volume)
        .Field("pitch", &BackgroundMusicConfig::pitch);
}

}  // namespace ZeluCore
