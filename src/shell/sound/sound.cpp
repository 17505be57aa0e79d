/*
 * Forwards the game's sound calls to the current SoundManager, which is looked up anew on every
 * call, so no caller holds a pointer to it.
 */
#include "shell/sound/sound.h"

#include <string>

#include "shell/sound/sound_manager.h"

namespace ZeluCore::sound {

void Play(std::string_view clip, float volume, float pitch, int channel, bool loop) {
    if (auto* manager = SoundManager::instance) manager->Play(clip, volume, pitch, channel, loop);
}

void PlayDelayed(std::string_view clip, float delay, float volume, float pitch, int channel, bool loop) {
    if (auto* manager = SoundManager::instance) {
        // The name is copied into a string because the caller's view may be gone when the delay
        // ends.
        manager->PlayDelayed(std::string(clip), delay, volume, pitch, channel, loop);
    }
}

bool IsPlaying(int channel) {
    auto* manager = SoundManager::instance;
    return manager && manager->IsPlaying(channel);
}

void Stop(int channel) {
    if (auto* manager = SoundManager::instance) manager->Stop(channel);
}

float Length(std::string_view clip) {
    auto* manager = SoundManager::instance;
    return manager ? manager->GetSoundLength(clip) : 0;
}

}  // namespace ZeluCore::sound
