#pragma once

#include <memory>

#include "engine/audio/clip.h"
#include "engine/audio/device.h"
#include "engine/audio/source.h"
#include "engine/scene/component.h"

namespace engine {

class World;

/// The world's sound output: one device, stepped with the frame's time. A silent device until the program sets
/// the sound card, so that tests and the driver play on simulated time.
class AudioOutput {
public:
    explicit AudioOutput(World& world);

    /// The current world's.
    static AudioOutput& Get();
    /// Sources made after this play on `device`.
    void SetDevice(std::shared_ptr<audio::Device> device) { device_ = std::move(device); }
    const std::shared_ptr<audio::Device>& device() const { return device_; }

private:
    std::shared_ptr<audio::Device> device_;
};

/// A component that plays sound: its clip (played, looped, stopped) and one-shots fired on top, which overlap and
/// end by themselves. Volume, pitch and mute apply to everything it plays; disabling or destroying it silences it.
/// With `playOnAwake` the clip starts when the component is created. While the app is paused it holds where it
/// is. Every clip that starts is reported to `activity::SoundStarted` by its resource path.
class AudioSource : public Extends<AudioSource, Component> {
public:
    static void Describe(Type<AudioSource>& type);

    std::shared_ptr<const audio::Clip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void SetClip(std::shared_ptr<const audio::Clip> value);
    void SetVolume(float value);
    void SetPitch(float value);
    void SetLoop(bool value);
    void SetMute(bool value);

    /// Plays the clip from its start, replacing what the clip was playing.
    void Play();
    void PlayOneShot(const std::shared_ptr<const audio::Clip>& shot, float volumeScale = 1);
    void Stop();
    /// Whether the clip or a one-shot sounds.
    bool isPlaying() const;

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnAppPause(bool paused) override;

private:
    audio::Source& source();

    std::unique_ptr<audio::Source> source_;
};

namespace audio {
/// Registers `AudioSource` and the clip loader: resource "a/b" is the file a/b.ogg. Called once per world.
void RegisterTypes();
}  // namespace audio

}  // namespace engine
