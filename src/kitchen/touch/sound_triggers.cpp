/*
 * Hands a component's clip and volume to `sound::Play`, leaving pitch, channel and looping at
 * their defaults.
 */
#include "kitchen/touch/sound_triggers.h"

#include "kitchen/sound.h"

namespace kitchen {

void ClickSound::Describe(engine::Type<ClickSound>& type) {
    type.Field("clipName", &Self::clipName).Field("volume", &Self::volume);
}

// Asks for the clip at each press, without checking whether it still sounds.
void ClickSound::OnPointerDown(engine::ui::PointerEvent& /*event*/) {
    sound::Play(clipName, volume);
}

void PlaySound::Describe(engine::Type<PlaySound>& type) {
    type.Field("clipName", &Self::clipName).Field("volume", &Self::volume).Method("Play", &Self::Play);
}

void PlaySound::Play() {
    sound::Play(clipName, volume);
}

}  // namespace kitchen
