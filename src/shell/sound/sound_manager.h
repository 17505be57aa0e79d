#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "shell/sound/audio_config.h"

namespace ZeluCore {

/// Plays short clips by clip name on numbered channels, each channel one audio source made on first use, and
/// named sound events made of tracks. Channel 0 is the shared effects channel (its own source, never removed);
/// `kFrameworkChannel` carries the framework's sounds that stay audible while the game's are muted. Clip names
/// come from the extra settings' table. Main thread only.
class SoundManager : public engine::Extends<SoundManager, engine::Component> {
public:
    static inline SoundManager* instance = nullptr;
    static constexpr int kEffectsChannel = 0;
    static constexpr int kFrameworkChannel = 2147483647;

    /// Without `loop` or `forceNormalPlay` the clip is fired as a one-shot, overlapping what the channel plays;
    /// with either it becomes the channel's clip and replaces it. `forceKeepReference` holds the clip for its
    /// length.
    void Play(std::string_view clipName, float volume = 1, float pitch = 1, int channel = kEffectsChannel,
              bool loop = false, bool forceKeepReference = false, bool forceNormalPlay = false);
    /// `Play` after `delay` seconds, hosted here.
    void PlayDelayed(std::string clipName, float delay, float volume = 1, float pitch = 1,
                     int channel = kEffectsChannel, bool loop = false);
    /// False while the app quits or when the channel has no source.
    bool IsPlaying(int channel = kEffectsChannel) const;
    /// Stops the channel and clears its clip; nothing while the app quits.
    void Stop(int channel = kEffectsChannel);
    /// Mutes or unmutes every channel but the excluded ones.
    void SetMute(bool mute, const std::optional<std::vector<int>>& excludeChannels = std::nullopt);

    /// The clip of a name, or null after a log.
    std::shared_ptr<const engine::audio::Clip> GetAudioClip(std::string_view clipName,
                                                            bool logErrorIfNotFound = true) const;
    /// Seconds; 0 when the clip can't be found.
    float GetSoundLength(std::string_view clipName) const;

    /// Plays one step of every track of the event; the steps played. Unknown events log and play nothing.
    std::vector<AudioConfig> PlayEvent(std::string_view eventName, int channel = kEffectsChannel,
                                       float overrideVolume = 0, float overridePitch = 0, bool randomSteps = false);
    /// Plays the next step of one track: in turn, or with `randomStep` (and more than 2 steps) any step but the
    /// last one. A volume or pitch above 0 overrides the step's.
    std::optional<AudioConfig> PlayConfingEvent(std::string_view eventName, int configIndex, int channel,
                                                float overrideVolume = 0, float overridePitch = 0,
                                                bool randomStep = false);
    void AddAudioEvents(const Name_AudioEvent& events);
    /// Removes every silent channel but 0.
    void RemoveNotPlayingAudioSources();

    const std::map<int, engine::Ref<engine::AudioSource>>& AudioSources() const { return _audioSources; }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::AudioSource& SourceOf(int channel);

    std::map<int, engine::Ref<engine::AudioSource>> _audioSources;
    std::map<std::string, std::string, std::less<>> _audioClipsPaths;
    Name_AudioEvent _soundsEvents;
    std::map<std::string, int, std::less<>> _soundEventIndexes;
    std::vector<std::shared_ptr<const engine::audio::Clip>> _keptClips;
};

}  // namespace ZeluCore
