#include "engine/audio/source.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::audio {

Source::Source(std::shared_ptr<Device> device) : device_(std::move(device)) {}

Source::~Source() {
    Stop();
}

void Source::Apply(Voice& voice, float scale) const {
    voice.SetGain(Gain(scale));
    voice.SetPitch(pitch_);
}

void Source::Play() {
    if (!main_) main_ = device_->CreateVoice();
    if (!main_) {
        log::Warning("no voice left to play [" + std::string(clip_.name()) + "]");
        return;
    }
    paused_ = false;
    for (auto& shot : shots_) shot.voice->SetPaused(false);
    Apply(*main_, 1);
    main_->SetLoop(loop_);
    main_->Start(clip_, start_at_);
    start_at_ = 0;
}

void Source::PlayOneShot(const Clip& clip, float volume_scale) {
    DropFinishedShots();
    if (clip.empty()) return;
    Shot shot{device_->CreateVoice(), volume_scale};
    if (!shot.voice) {
        log::Warning("no voice left to play [" + std::string(clip.name()) + "]");
        return;
    }
    Apply(*shot.voice, shot.scale);
    shot.voice->Start(clip, 0);
    shots_.push_back(std::move(shot));
}

void Source::Stop() {
    if (main_) main_->Stop();
    shots_.clear();  // a voice that goes is silenced
    paused_ = false;
    start_at_ = 0;
}

void Source::Pause() {
    paused_ = true;
    if (main_) main_->SetPaused(true);
    for (auto& shot : shots_) shot.voice->SetPaused(true);
}

void Source::Resume() {
    paused_ = false;
    if (main_) main_->SetPaused(false);
    for (auto& shot : shots_) shot.voice->SetPaused(false);
}

void Source::SetLoop(bool loop) {
    loop_ = loop;
    if (main_) main_->SetLoop(loop);
}

void Source::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (main_) main_->SetPitch(pitch_);
    for (auto& shot : shots_) shot.voice->SetPitch(pitch_);
}

void Source::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0F, 1.0F);
    if (main_) main_->SetGain(Gain(1));
    for (auto& shot : shots_) shot.voice->SetGain(Gain(shot.scale));
}

void Source::SetMute(bool mute) {
    muted_ = mute;
    SetVolume(volume_);
}

bool Source::IsPlaying() const {
    if (paused_) return false;
    if (main_ && main_->Active()) return true;
    return std::any_of(shots_.begin(), shots_.end(), [](const Shot& shot) { return shot.voice->Active(); });
}

double Source::Position() const {
    return main_ ? main_->Position() : 0;
}

void Source::Seek(double seconds) {
    const double clamped = std::clamp(seconds, 0.0, clip_.Seconds());
    if (main_ && main_->Active()) {
        const bool was_paused = paused_;
        main_->Start(clip_, clamped);
        if (was_paused) main_->SetPaused(true);
    } else {
        start_at_ = clamped;
    }
}

void Source::DropFinishedShots() {
    std::erase_if(shots_, [](const Shot& shot) { return !shot.voice->Active(); });
}

}  // namespace engine::audio
