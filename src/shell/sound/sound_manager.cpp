/*
 * Turns clip names and event names into sound on audio sources kept by channel number. An event
 * goes through PlayEvent to PlayConfingEvent, which picks a step and hands it to Play; Play finds
 * the clip with GetAudioClip and the source with SourceOf. The name table is filled in OnStart
 * from the extra settings, so a name asked for earlier is unknown, while events come in through
 * AddAudioEvents. Timers hosted on this component run the delayed plays and let go of kept clips.
 */
#include "shell/sound/sound_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "shell/lifecycle/app_lifecycle_listener.h"
#include "shell/settings/settings_manager.h"
#include "shell/singleton.h"
#include "shell/utils/log.h"
#include "shell/utils/resources.h"
#include "shell/utils/routines.h"

namespace ZeluCore {

void SoundManager::OnCreated() {
    // A refused copy leaves here with its channel map empty. The first copy reuses a source
    // already on its object for the effects channel and adds one only if there is none.
    if (!ClaimSingleton(instance, *this)) return;
    auto* own = object().Get<engine::AudioSource>();
    _audioSources[kEffectsChannel] = own ? own : &object().Add<engine::AudioSource>();
}

void SoundManager::OnStart() {
    if (instance != this || !SettingsManager::instance) return;
    for (const auto& [name, path] : SettingsManager::instance->ExtraSettings().audiolClipPaths.paths) {
        // emplace leaves an existing entry alone, so the first of two rows with the same name
        // wins.
        _audioClipsPaths.emplace(name, path);
    }
}

void SoundManager::OnDestroyed() {
    ReleaseSingleton(instance, *this);
}

// An empty name is logged whatever the flag says; the flag silences only the unknown name. The
// loader's result is passed on as it is, so callers test for null.
std::shared_ptr<const engine::audio::Clip> SoundManager::GetAudioClip(std::string_view clipName,
                                                                      bool logErrorIfNotFound) const {
    if (clipName.empty()) {
        engine::log::Error("clipName is null or empty!");
        return nullptr;
    }
    if (const auto found = _audioClipsPaths.find(clipName); found != _audioClipsPaths.end()) {
        return Utils::LoadFromResources<engine::audio::Clip>(found->second);
    }
    if (logErrorIfNotFound)
        Utils::SystemLogError("No AudioClip path found for clipName[" + std::string(clipName) + "]");
    return nullptr;
}

float SoundManager::GetSoundLength(std::string_view clipName) const {
    const auto clip = GetAudioClip(clipName);
    return clip ? static_cast<float>(clip->Seconds()) : 0;
}

// Finds or makes the channel's source. An entry whose source has since gone counts as missing and
// gets a new one under the same number.
engine::AudioSource& SoundManager::SourceOf(int channel) {
    if (const auto found = _audioSources.find(channel); found != _audioSources.end() && found->second) {
        return *found->second;
    }
    auto& source = object().Add<engine::AudioSource>();
    source.playOnAwake = false;
    _audioSources[channel] = &source;
    return source;
}

void SoundManager::Play(std::string_view clipName, float volume, float pitch, int channel, bool loop,
                        bool forceKeepReference, bool forceNormalPlay) {
    const auto clip = GetAudioClip(clipName);
    // The clip is checked before SourceOf runs, so an unknown name neither creates a channel nor
    // changes the settings of one.
    if (!clip) return;
    engine::AudioSource& source = SourceOf(channel);
    source.SetVolume(volume);
    source.SetPitch(pitch);
    source.SetLoop(loop);
    // This path returns early, so forceKeepReference has no effect on it.
    if (loop || forceNormalPlay) {
        source.SetClip(clip);
        source.Play();
        return;
    }
    source.PlayOneShot(clip, volume);
    if (forceKeepReference) {
        // Each one-shot adds its own entry and its timer removes one equal entry. A clip fired
        // twice within its length is listed twice, and the first timer still leaves one entry for
        // the second play.
        _keptClips.push_back(clip);
        Utils::SetTimer(*this, static_cast<float>(clip->Seconds()), [this, clip] {
            if (const auto kept = std::find(_keptClips.begin(), _keptClips.end(), clip); kept != _keptClips.end()) {
                _keptClips.erase(kept);
            }
        });
    }
}

void SoundManager::PlayDelayed(std::string clipName, float delay, float volume, float pitch, int channel, bool loop) {
    // The lambda owns the name, since it runs long after this call has returned.
    Utils::SetTimer(*this, delay, [this, clipName = std::move(clipName), volume, pitch, channel, loop] {
        Play(clipName, volume, pitch, channel, loop);
    });
}

bool SoundManager::IsPlaying(int channel) const {
    if (AppLifecycleListener::IsApplicationQuitting) return false;
    // Uses find, not the index operator, so that asking about an unused channel adds no entry.
    const auto found = _audioSources.find(channel);
    return found != _audioSources.end() && found->second && found->second->isPlaying();
}

void SoundManager::Stop(int channel) {
    if (AppLifecycleListener::IsApplicationQuitting) return;
    const auto found = _audioSources.find(channel);
    if (found == _audioSources.end() || !found->second) return;
    found->second->Stop();
    found->second->SetClip(nullptr);
}

void SoundManager::SetMute(bool mute, const std::optional<std::vector<int>>& excludeChannels) {
    for (const auto& [channel, source] : _audioSources) {
        // Without a list nothing is excluded. With a list holding kFrameworkChannel, every other
        // channel changes and that one keeps its state.
        const bool excluded = excludeChannels && std::ranges::find(*excludeChannels, channel) != excludeChannels->end();
        if (!excluded && source) source->SetMute(mute);
    }
}

std::vector<AudioConfig> SoundManager::PlayEvent(std::string_view eventName, int channel, float overrideVolume,
                                                 float overridePitch, bool randomSteps) {
    std::vector<AudioConfig> played;
    const auto found = _soundsEvents.find(eventName);
    if (found == _soundsEvents.end()) {
        Utils::SystemLogError("The eventName [" + std::string(eventName) + "] was not found!");
        return played;
    }
    const int tracks = static_cast<int>(found->second.simultaneousConfigs.size());
    for (int track = 0; track < tracks; ++track) {
        // A track without steps logs and yields nothing, so the returned list can be shorter than
        // the event's track list.
        if (auto step = PlayConfingEvent(eventName, track, channel, overrideVolume, overridePitch, randomSteps)) {
            played.push_back(std::move(*step));
        }
    }
    return played;
}

// Plays the step the track's stored index points at, then moves the index on for the next call.
// The index is kept per event and track, so the tracks of one event advance independently.
std::optional<AudioConfig> SoundManager::PlayConfingEvent(std::string_view eventName, int configIndex, int channel,
                                                          float overrideVolume, float overridePitch, bool randomStep) {
    const auto found = _soundsEvents.find(eventName);
    // The conditional yields a temporary, so the tracks are copied here and the reference keeps
    // that copy alive to the end of the function.
    const auto& tracks =
        found == _soundsEvents.end() ? std::vector<AudioStepConfigCollection>{} : found->second.simultaneousConfigs;
    const bool known = configIndex >= 0 && configIndex < static_cast<int>(tracks.size());
    if (!known || tracks[configIndex].stepConfigs.empty()) {
        Utils::SystemLogError("configs list is empty for eventName [" + std::string(eventName) + "]");
        return std::nullopt;
    }
    const auto& steps = tracks[configIndex].stepConfigs;
    const int count = static_cast<int>(steps.size());
    engine::World& world = engine::World::Current();
    const std::string key = std::string(eventName) + "_" + std::to_string(configIndex);
    auto index = _soundEventIndexes.find(key);
    // The first play of a track starts at a random step, even when the steps then go in turn. The
    // drawn number indexes the list, so the upper bound has to be exclusive.
    if (index == _soundEventIndexes.end()) index = _soundEventIndexes.emplace(key, world.RandomRange(0, count)).first;

    // Copied because the index moves before the return. It is returned even if its clip could not
    // be found.
    const AudioConfig step = steps[index->second];
    // An override of 0 or less means the step's own value, so an override can't be used to play a
    // step at volume 0.
    Play(step.audioClipId, overrideVolume > 0 ? overrideVolume : step.volume,
         overridePitch > 0 ? overridePitch : step.pitch, channel, false, step.forceKeepReference, false);

    constexpr int kFewestForRandom = 3;
    if (count < kFewestForRandom || !randomStep) {
        // With two steps, taking turns is already the only way not to repeat. With three, index 2
        // wraps to (2 + 1) % 3 = 0.
        index->second = (index->second + 1) % count;
    } else {
        // Any step but the one just played.
        const int other = world.RandomRange(0, count - 1);
        // The draw has one value fewer than there are steps, and results from the last index
        // upward shift by one. With 4 steps and index 1, the draws 0, 1 and 2 become 0, 2 and 3.
        index->second = other >= index->second ? other + 1 : other;
    }
    return step;
}

void SoundManager::AddAudioEvents(const Name_AudioEvent& events) {
    // An event added under a known name replaces the earlier one whole; their tracks are not
    // merged.
    for (const auto& [name, event] : events) _soundsEvents.insert_or_assign(name, event);
}

void SoundManager::RemoveNotPlayingAudioSources() {
    // The channels are collected first because erasing inside the loop over the map would
    // invalidate its iterator. Entries whose source has gone are collected too.
    std::vector<int> silent;
    for (const auto& [channel, source] : _audioSources) {
        if (channel != kEffectsChannel && !(source && source->isPlaying())) silent.push_back(channel);
    }
    for (const int channel : silent) {
        if (auto* source = _audioSources[channel].Get()) engine::Destroy(*source);
        _audioSources.erase(channel);
    }
}

}  // namespace ZeluCore
