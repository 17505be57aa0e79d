/*
 * Carries out a source's calls on device voices: one kept for the clip, and one for each one-shot.
 * A start whose clip is still decoding is kept in a Wait, and its source joins a list shared by
 * all sources. StartReady walks that list each frame, starts what it can and drops sources with
 * nothing left waiting. The list holds plain pointers, so a source must take itself off when
 * destroyed.
 */
#include "engine/audio/source.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::audio {
namespace {

// The sources with a start waiting for a clip to be decoded.
std::vector<Source*>& Waiting() {
    static std::vector<Source*> sources;
    return sources;
}

}  // namespace

Source::Source(std::shared_ptr<Device> device) : device_(std::move(device)) {}

Source::~Source() {
    Stop();
    std::erase(Waiting(), this);
}

void Source::StartReady() {
    std::erase_if(Waiting(), [](Source* source) { return !source->StartWaiting(); });
}

bool Source::StartWaiting() {
    bool waits = main_ && StartIfReady(*main_, main_wait_);
    // The call stands left of `||`, so every shot gets its turn even when an earlier one still
    // waits.
    for (auto& shot : shots_) waits = StartIfReady(*shot.voice, shot.wait) || waits;
    return waits;
}

bool Source::StartIfReady(Voice& voice, Wait& wait) const {
    if (!wait.on) return false;
    // With kMostFramesWaited at 3, the first two calls count 1 and 2 and keep waiting; the third
    // starts the clip even if it is not ready.
    if (!wait.clip.ready() && ++wait.frames < kMostFramesWaited) return true;
    voice.Start(wait.clip, wait.offset);
    // Start always leaves a voice unpaused, so a pause made during the wait is applied here.
    if (paused_) voice.SetPaused(true);
    wait = {};
    return false;
}

void Source::StartOrWait(Voice& voice, const Clip& clip, double offset, Wait& wait) {
    clip.Prepare();
    if (clip.ready()) {
        voice.Start(clip, offset);
        wait = {};
        return;
    }
    // What the voice played before ends now, not when the new clip is ready.
    voice.Stop();
    wait = {clip, offset, 0, true};
    // Listed once, however many of its starts wait.
    if (std::find(Waiting().begin(), Waiting().end(), this) == Waiting().end()) Waiting().push_back(this);
}

void Source::Apply(Voice& voice, float scale) const {
    voice.SetGain(Gain(scale));
    voice.SetPitch(pitch_);
}

void Source::Play() {
    // Made at the first Play and kept for later ones.
    if (!main_) main_ = device_->CreateVoice();
    if (!main_) {
        log::Warning("no voice left to play [" + std::string(clip_.name()) + "]");
        return;
    }
    paused_ = false;
    for (auto& shot : shots_) shot.voice->SetPaused(false);
    Apply(*main_, 1);
    main_->SetLoop(loop_);
    StartOrWait(*main_, clip_, start_at_, main_wait_);
    // Seek's position serves one Play only; the next begins at 0 again.
    start_at_ = 0;
}

void Source::PlayOneShot(const Clip& clip, float volume_scale) {
    // Frees the voices of ended one-shots before asking the device for another.
    DropFinishedShots();
    if (clip.empty()) return;
    Shot shot{device_->CreateVoice(), volume_scale};
    if (!shot.voice) {
        log::Warning("no voice left to play [" + std::string(clip.name()) + "]");
        return;
    }
    Apply(*shot.voice, shot.scale);
    StartOrWait(*shot.voice, clip, 0, shot.wait);
    shots_.push_back(std::move(shot));
}

void Source::Stop() {
    if (main_) main_->Stop();
    // Otherwise a later StartReady would still start the clip. The source may stay listed until
    // then, which does no harm.
    main_wait_ = {};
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
    // Sends every voice its gain again. volume_ is kept while muted, so unmuting restores it:
    // volume 0.5 and a shot's scale 0.5 give 0, then 0.25.
    SetVolume(volume_);
}

bool Source::IsPlaying() const {
    if (paused_) return false;
    if (main_wait_.on || (main_ && main_->Active())) return true;
    return std::any_of(shots_.begin(), shots_.end(),
                       [](const Shot& shot) { return shot.wait.on || shot.voice->Active(); });
}

double Source::Position() const {
    if (main_wait_.on) return main_wait_.offset;
    return main_ ? main_->Position() : 0;
}

void Source::Seek(double seconds) {
    // In a clip of 5 seconds, 7 becomes 5 and -1 becomes 0. The length is known before the samples
    // are decoded.
    const double clamped = std::clamp(seconds, 0.0, clip_.Seconds());
    if (main_wait_.on) {
        main_wait_.offset = clamped;
    } else if (main_ && main_->Active()) {
        // An active voice may be paused, and Start would set it going, so the pause is put back.
        const bool was_paused = paused_;
        main_->Start(clip_, clamped);
        if (was_paused) main_->SetPaused(true);
    } else {
        start_at_ = clamped;
    }
}

void Source::DropFinishedShots() {
    // A waiting shot's voice is not active yet, so without the first test it would be dropped
    // unheard.
    std::erase_if(shots_, [](const Shot& shot) { return !shot.wait.on && !shot.voice->Active(); });
}

}  // namespace engine::audio
