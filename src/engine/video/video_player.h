#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine::video {

class Decoder;

/// A video shipped with the game: the bytes of an `.mp4` resource.
struct VideoClip {
    std::string name;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
};

enum class VideoSource { VideoClip, Url };
constexpr auto EnumNames(VideoSource) {
    return std::to_array<std::pair<std::string_view, VideoSource>>(
        {{"VideoClip", VideoSource::VideoClip}, {"Url", VideoSource::Url}});
}

/// Plays a video into a texture that a raw image shows. Preparing reads the video and shows its first picture;
/// the answer (`prepareCompleted` or `errorReceived`) always comes in a later frame. Pictures follow game time.
/// The sound track, when there is one, plays through `playSound` (set by the app's sound layer); a muted track
/// plays silently in step.
class VideoPlayer : public Extends<VideoPlayer, Component> {
public:
    static void Describe(Type<VideoPlayer>& type);

    VideoSource source = VideoSource::VideoClip;
    std::shared_ptr<const VideoClip> clip;
    std::string url;
    bool isLooping = false;
    bool playOnAwake = false;

    Event<> prepareCompleted;
    Event<std::string> errorReceived;
    Event<> started;
    Event<> loopPointReached;

    void Prepare();
    /// Plays from where it stands, preparing first when needed.
    void Play();
    void Pause();
    /// Stops and forgets the video; the next play prepares again.
    void Stop();

    bool isPrepared() const { return decoder_ != nullptr && !preparing_; }
    bool isPlaying() const { return playing_; }
    /// Seconds into the video.
    double time() const { return time_; }
    std::shared_ptr<const render::Texture> texture() const { return texture_; }

    void SetDirectAudioMute(int track, bool mute);
    bool GetDirectAudioMute(int track) const { return track == 0 && muted_; }

    /// A sound track that plays; destroying it stops it.
    class Playback {
    public:
        virtual ~Playback() = default;
        virtual void SetMute(bool mute) = 0;
    };
    /// Plays a sound track: interleaved 16-bit stereo samples at a rate, from a time in seconds. Set once by the
    /// program's sound layer; without it videos play silently.
    using SoundPlayer = std::function<std::unique_ptr<Playback>(const std::vector<std::int16_t>& samples,
                                                                int sample_rate, double from, bool mute)>;
    static SoundPlayer playSound;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Fail(std::string message);
    void StartSound();
    void StopSound();
    bool ShowNext();

    std::unique_ptr<Decoder> decoder_;
    std::shared_ptr<render::Texture> texture_;
    bool preparing_ = false;
    bool play_when_prepared_ = false;
    bool playing_ = false;
    bool muted_ = false;
    bool announce_ = false;
    std::string failure_;
    double time_ = 0;
    double next_frame_at_ = 0;
    std::optional<render::Image> pending_;
    std::vector<std::int16_t> sound_;
    int sound_rate_ = 0;
    std::unique_ptr<Playback> playback_;
};

/// Registers the player and the clip loader. Called once per world.
void RegisterTypes();

}  // namespace engine::video
