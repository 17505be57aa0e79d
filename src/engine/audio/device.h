#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/clip.h"

namespace engine::audio {

/// One sound being played: what a backend provides. Sources build on voices; game code uses Source.
class Voice {
public:
    virtual ~Voice() = default;

    /// Plays `clip` from `offset_seconds` into it, replacing what this voice played, unpaused.
    virtual void Start(const Clip& clip, double offset_seconds) = 0;
    /// Silences the voice at once; it forgets its clip.
    virtual void Stop() = 0;
    virtual void SetPaused(bool paused) = 0;
    /// Linear gain, 0 is silence.
    virtual void SetGain(float gain) = 0;
    /// Playback rate, above 0: 2 plays an octave up in half the time.
    virtual void SetPitch(float pitch) = 0;
    virtual void SetLoop(bool loop) = 0;
    /// Started, not yet at the end of a non-looping clip, not stopped; a paused voice counts as playing.
    virtual bool Active() const = 0;
    /// Seconds into the clip.
    virtual double Position() const = 0;
};

/// A sound output and its mixer.
class Device {
public:
    virtual ~Device() = default;

    /// A new silent voice, or null when the backend has no more.
    virtual std::unique_ptr<Voice> CreateVoice() = 0;
    /// Called once a frame with the frame's time in seconds. Playback on a silent device advances by it; a sound
    /// card keeps its own time.
    virtual void Update(double now_seconds) = 0;
    /// A short name for messages, such as the card's.
    virtual std::string_view name() const = 0;
};

/// The system's sound card through OpenAL, or, when none opens, a silent device that keeps time the same way
/// (one information line says so).
std::shared_ptr<Device> OpenDefault();

}  // namespace engine::audio
