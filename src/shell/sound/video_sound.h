#pragma once

namespace ZeluCore {

/// Lets the videos' sound tracks play through the current world's sound output, muted or not as their players
/// say. Done once, at start-up; later calls change nothing.
void PlayVideoSoundThroughAudioOutput();

}  // namespace ZeluCore
