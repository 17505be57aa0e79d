#pragma once

#include "shell/sound/sound.h"

// The kitchen's sound channels, and the calls of the app's sound manager by them.
namespace kitchen::sound {

inline constexpr int kEffects = 0;
inline constexpr int kRunning = 1;
inline constexpr int kVoices = 2;

using ZeluCore::sound::IsPlaying;
using ZeluCore::sound::Length;
using ZeluCore::sound::Play;
using ZeluCore::sound::PlayDelayed;
using ZeluCore::sound::Stop;

}  // namespace kitchen::sound
