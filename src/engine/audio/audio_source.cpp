/*
 * Ties sound components to the world's output device. Settings live in the component's fields, and
 * the setters also pass them to a playback source that is made on first need. Playing hands the
 * current clip to that source and reports the start by the clip's name. Once a frame, in the
 * animation phase, waiting sources get their chance to start and then the device advances by the
 * world's time.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/null/null_device.h"
#include "engine/host/activity.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine {

AudioOutput::AudioOutput(World& world) : device_(std::make_shared<audio::null::NullDevice>()) {
    // The system holds `this`, so the output must keep its address while the world runs it.
    // `device_` is read anew each frame, so a device set later is the one stepped from then on.
    world.AddSystem(Phase::Animation, [this, &world] {
        audio::Source::StartReady();
        device_->Update(world.time());
    });
}

AudioOutput& AudioOutput::Get() {
    return World::Current().Extension<AudioOutput>();
}

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Field("clip", &Self::clip)
        .Field("volume", &Self::volume)
        .Field("pitch", &Self::pitch)
        .Field("loop", &Self::loop)
        .Field("mute", &Self::mute)
        .Field("playOnAwake", &Self::playOnAwake)
        .Method("Play", &Self::Play)
        .Method("Stop", &Self::Stop);
}

// Copies the fields once, when the source is made: a volume of 0.5 written straight to the field
// before that is heard, but afterwards only `SetVolume` reaches the source.
audio::Source& AudioSource::source() {
    if (!source_) {
        source_ = std::make_unique<audio::Source>(AudioOutput::Get().device());
        source_->SetVolume(volume);
        source_->SetPitch(pitch);
        source_->SetLoop(loop);
        source_->SetMute(mute);
    }
    return *source_;
}

// Only the field changes; the source gets the new clip at the next `Play`.
void AudioSource::SetClip(std::shared_ptr<const audio::Clip> value) {
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    source().SetVolume(value);
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    source().SetPitch(value);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    source().SetLoop(value);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    source().SetMute(value);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    // With no clip an empty one is passed, so the source does not keep the clip of an earlier
    // `Play`.
    source().SetClip(clip ? *clip : audio::Clip());
    source().Play();
    if (clip && !clip->empty()) activity::SoundStarted()(clip->name());
}

void AudioSource::PlayOneShot(const std::shared_ptr<const audio::Clip>& shot, float volumeScale) {
    if (!IsActiveAndEnabled() || !shot || shot->empty()) return;
    source().PlayOneShot(*shot, volumeScale);
    activity::SoundStarted()(shot->name());
}

void AudioSource::Stop() {
    // Tests the pointer instead of calling `source()`, which would make a source just to stop it.
    if (source_) source_->Stop();
}

bool AudioSource::isPlaying() const {
    return source_ && source_->IsPlaying();
}

void AudioSource::OnCreated() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisabled() {
    Stop();
}

void AudioSource::OnAppPause(bool paused) {
    if (!source_) return;
    if (paused) {
        source_->Pause();
    } else {
        source_->Resume();
    }
}

void AudioSource::OnDestroyed() {
    source_.reset();
}

namespace audio {

void RegisterTypes() {
    // Only the header is read where the clip is asked for; the samples come on another thread, and a source
    // that plays the clip starts once they are there.
    const auto load = [](std::string_view path, const Bytes& bytes) -> std::shared_ptr<Clip> {
        // For "a/b" the clip is named "a/b", the name `Play` reports, while error messages say
        // "a/b.ogg".
        Clip clip =
            Clip::DecodeLater(std::string(bytes.begin(), bytes.end()), std::string(path), std::string(path) + ".ogg");
        // `DecodeLater` has already logged why the header was refused.
        if (clip.empty()) return nullptr;
        return std::make_shared<Clip>(std::move(clip));
    };
    Resources::AddLoader<Clip>(".ogg", load, true);
    Registry::Add<AudioSource>("AudioSource");
}

}  // namespace audio
}  // namespace engine
