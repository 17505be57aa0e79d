/*
 * Passes sound calls on to the app's `SoundManager`. While there is no instance, playing and
 * stopping do nothing, a channel counts as quiet and a clip's length is 0.
 */
#include "kitchen/sound.h"

#include <string>

#include "shell/sound/sound_manager.h"

namespace kitchen::sound {

using ZeluCore::SoundManager;

void Play(std::string_view clip, float volume, float pitch, int channel, bool loop) {
    if (SoundManager::instance) SoundManager::instance->Play(clip, volume, pitch, channel, loop);
}

void PlayDelayed(std::string_view clip, float delay, float volume, float pitch, int channel, bool loop) {
    if (SoundManager::instance)
        SoundManager::instance->PlayDelayed(std::string(clip), delay, volume, pitch, channel, loop);
}

// False without a manager, so code that waits for a quiet channel, such as the chef's voice check,
// can go on.
bool IsPlaying(int channel) {
    return SoundManager::instance && SoundManager::instance->IsPlaying(channel);
}

void Stop(int channel) {
    if (SoundManager::instance) SoundManager::instance->Stop(channel);
}

float Length(std::string_view clip) {
    return SoundManager::instance ? SoundManager::instance->GetSoundLength(clip) : 0;
}

}  // namespace kitchen::sound
