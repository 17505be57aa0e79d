#include "engine/video/video_player.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/host/activity.h"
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

/// A video read off the main thread: its decoder standing at its first picture, and its sound.
struct VideoPlayer::Opening {
    std::unique_ptr<Decoder> decoder;  // null when it can't be played, with the reason in `error`
    std::optional<render::Image> first;
    Soundtrack sound;
    std::string error;
    std::string warning;  // why it plays without sound
};

namespace {

/// Videos being read; a driver waits for them, so that a run gives the same frames whatever the machine's speed.
std::atomic<int> reading{0};

/// Held by a reading job until it has ended or was dropped unbegun.
std::shared_ptr<void> Reading() {
    static const int probe = activity::AddWorkProbe([] { return reading.load() > 0; });
    (void)probe;
    ++reading;
    return {nullptr, [](void*) { --reading; }};
}

}  // namespace

VideoPlayer::Opening VideoPlayer::Open(VideoSource source, const std::string& url,
                                       std::shared_ptr<const VideoClip> clip) {
    Opening opened;
    if (source == VideoSource::Url) {
        opened.decoder = Decoder::OpenUrl(url, opened.error);
    } else if (!clip) {
        opened.error = "the video player has no clip";
    } else {
        opened.decoder = Decoder::OpenBytes(std::move(clip)->bytes, opened.error);
    }
    if (!opened.decoder) return opened;
    // The sound first: reading it takes the video back to its start, where the first picture then comes from.
    opened.sound = opened.decoder->DecodeSound(opened.warning);
    auto first = opened.decoder->NextFrame();
    if (!first) {
        opened.decoder.reset();
        opened.error = "the video has no picture";
        return opened;
    }
    opened.first = std::move(first->second);
    return opened;
}

void VideoPlayer::Prepare() {
    if (preparing_) return;
    if (decoder_) {
        announce_ = true;  // prepared already: say so again, as a fresh preparation would
        return;
    }
    preparing_ = true;
    opening_ = BackgroundJob<Opening>(
        [source = source, url = url, clip = clip, reading = Reading()] { return Open(source, url, clip); });
}

bool VideoPlayer::TakeOpened() {
    if (!opening_.done()) return false;
    Opening opened;
    try {
        opened = opening_.Take();
    } catch (const std::exception& e) {
        opened.error = std::string("the video can't be read: ") + e.what();
    }
    if (!opened.warning.empty()) log::Warning("video: " + opened.warning);
    if (!opened.decoder) {
        preparing_ = false;
        Fail(std::move(opened.error));
        return true;
    }
    decoder_ = std::move(opened.decoder);
    pending_ = std::move(opened.first);
    sound_ = std::move(opened.sound.samples);
    sound_rate_ = opened.sound.sample_rate;
    next_frame_at_ = 0;
    time_ = 0;
    announce_ = true;
    return true;
}

void VideoPlayer::Fail(std::string message) {
    failure_ = std::move(message);
    play_when_prepared_ = false;
}

void VideoPlayer::Play() {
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

void VideoPlayer::Stop() {
    Pause();
    opening_ = {};  // a reading under way ends out of sight, and what it read is let go
    decoder_.reset();
    preparing_ = false;
    announce_ = false;
    pending_.reset();
    time_ = 0;
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
    if (track != 0) return;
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
    if (opening_.valid() && !TakeOpened()) return;
    if (!failure_.empty()) {
        const std::string message = std::exchange(failure_, {});
        log::Error("video: " + message);
        errorReceived(message);
        return;
    }
    if (preparing_) {
        preparing_ = false;
        ShowNext();
    }
    if (announce_) {
        announce_ = false;
        prepareCompleted();
        if (std::exchange(play_when_prepared_, false)) Play();
        return;
    }
    if (!playing_ || !decoder_) return;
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
