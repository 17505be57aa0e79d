/*
 * Drives a Decoder from the frame update and shows its pictures in a texture, with the sound
 * handed over as one whole buffer. Prepare does the opening and decoding at once but only sets
 * flags, and OnUpdate later turns these into the first picture and the events. One decoded picture
 * always waits in pending_ with its due time, until the video runs out; ShowNext puts it up and
 * fetches the next. Play, Pause and Stop change the state that OnUpdate reads.
 */
#include "engine/video/video_player.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/video/decoder.h"

namespace engine::video {

VideoPlayer::SoundPlayer VideoPlayer::playSound;

void VideoPlayer::Describe(Type<VideoPlayer>& type) {
    type.Field("source", &Self::source)
        .Field("clip", &Self::clip)
        .Field("url", &Self::url)
        .Field("isLooping", &Self::isLooping)
        .Field("playOnAwake", &Self::playOnAwake)
        .Method("Prepare", &Self::Prepare)
        .Method("Play", &Self::Play)
        .Method("Pause", &Self::Pause)
        .Method("Stop", &Self::Stop);
}

void VideoPlayer::OnCreated() {
    if (playOnAwake) Play();
}

void VideoPlayer::Prepare() {
    if (preparing_) return;
    if (decoder_) {
        announce_ = true;  // prepared already: say so again, as a fresh preparation would
        return;
    }
    std::string error;
    if (source == VideoSource::Url) {
        decoder_ = Decoder::OpenUrl(url, error);
    } else if (!clip) {
        error = "the video player has no clip";
    } else {
        decoder_ = Decoder::OpenBytes(clip->bytes, error);
    }
    if (!decoder_) return Fail(error);
    auto first = decoder_->NextFrame();
    if (!first) {
        decoder_.reset();
        return Fail("the video has no picture");
    }
    pending_ = std::move(first->second);
    next_frame_at_ = 0;
    const Soundtrack sound = decoder_->DecodeSound(error);
    // Sound that can't be decoded costs only a warning; the video goes on without it.
    if (!error.empty()) log::Warning("video: " + error);
    sound_ = sound.samples;
    sound_rate_ = sound.sample_rate;
    time_ = 0;
    preparing_ = true;
    announce_ = true;
}

// Only stores the message; the next OnUpdate reports it, so a caller of Prepare can still attach a
// listener afterwards.
void VideoPlayer::Fail(std::string message) {
    failure_ = std::move(message);
    play_when_prepared_ = false;
}

void VideoPlayer::Play() {
    // Not ready yet, so the wish is kept and OnUpdate calls Play again after prepareCompleted.
    // Prepare returns at once if a preparation is already under way.
    if (!decoder_ || preparing_) {
        play_when_prepared_ = true;
        Prepare();
        return;
    }
    if (playing_) return;
    playing_ = true;
    StartSound();
    started();
}

void VideoPlayer::Pause() {
    playing_ = false;
    play_when_prepared_ = false;
    StopSound();
}

// The texture isn't cleared, so the last picture shown stays available.
void VideoPlayer::Stop() {
    Pause();
    decoder_.reset();
    preparing_ = false;
    announce_ = false;
    pending_.reset();
    time_ = 0;
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
    if (track != 0) return;
    // Remembered even when nothing plays, since StartSound passes it on.
    muted_ = mute;
    if (playback_) playback_->SetMute(mute);
}

void VideoPlayer::StartSound() {
    if (sound_.empty() || !playSound) return;
    playback_ = playSound(sound_, sound_rate_, time_, muted_);
}

void VideoPlayer::StopSound() {
    playback_.reset();
}

bool VideoPlayer::ShowNext() {
    if (!pending_) return false;
    // The texture is replaced only when the picture size changes; otherwise its contents are
    // updated in place and holders of the pointer see the new picture.
    if (!texture_ || texture_->Size() != glm::ivec2(pending_->width, pending_->height)) {
        texture_ = std::make_shared<render::Texture>(render::Texture::FromImage(*pending_));
    } else {
        texture_->Update(*pending_);
    }
    World::Current().SetDirty();
    if (auto next = decoder_->NextFrame()) {
        next_frame_at_ = next->first;
        pending_ = std::move(next->second);
    } else {
        pending_.reset();
    }
    return true;
}

void VideoPlayer::OnUpdate() {
    if (!failure_.empty()) {
        // Cleared before the event, so that a listener may prepare again and have a new failure
        // reported in a later frame.
        const std::string message = std::exchange(failure_, {});
        log::Error("video: " + message);
        errorReceived(message);
        return;
    }
    if (preparing_) {
        // Cleared before the Play below, which would otherwise only queue itself again.
        preparing_ = false;
        ShowNext();
    }
    if (announce_) {
        announce_ = false;
        prepareCompleted();
        // Read after the event, so a listener that calls Pause or Stop cancels the queued play.
        if (std::exchange(play_when_prepared_, false)) Play();
        return;
    }
    if (!playing_ || !decoder_) return;
    // Late frames catch up: with pictures at 0.08 and 0.12 to come, a step from 0.05 to 0.10 shows
    // the first and leaves the second waiting.
    time_ += World::Current().deltaTime();
    while (pending_ && next_frame_at_ <= time_) ShowNext();
    if (pending_) return;
    // The last picture is up: loop, or stop on it.
    loopPointReached();
    if (!isLooping) {
        playing_ = false;
        StopSound();
        return;
    }
    StopSound();
    // Reset before StartSound, which starts the sound from this time.
    time_ = 0;
    if (decoder_->Rewind()) {
        if (auto first = decoder_->NextFrame()) {
            next_frame_at_ = first->first;
            pending_ = std::move(first->second);
        }
    }
    StartSound();
}

void VideoPlayer::OnDisabled() {
    Pause();
}

void VideoPlayer::OnDestroyed() {
    StopSound();
}

void RegisterTypes() {
    Resources::AddLoader<VideoClip>(".mp4", [](std::string_view path, const Bytes& bytes) {
        return std::make_shared<VideoClip>(VideoClip{std::string(path), std::make_shared<const Bytes>(bytes)});
    });
    Registry::Add<VideoPlayer>("VideoPlayer");
}

}  // namespace engine::video
