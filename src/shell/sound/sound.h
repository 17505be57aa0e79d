#pragma once

#include <string_view>

// The game's calls of the app's sound manager. Before the sound manager exists (in a test of a single component,
// say) they play nothing and every channel is silent.
namespace ZeluCore::sound {

void Play(std::string_view clip, float volume = 1, float pitch = 1, int channel = 0, bool loop = false);
void PlayDelayed(std::string_view clip, float delay, float volume = 1, float pitch = 1, int channel = 0,
                 bool loop = false);
bool IsPlaying(int channel);
void Stop(int channel);
/// Seconds, or 0 for an unknown clip.
float Length(std::string_view clip);

}  // namespace ZeluCore::sound
