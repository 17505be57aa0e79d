#include "shell/sound/video_sound.h"

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/source.h"
#include "engine/video/video_player.h"

namespace ZeluCore {
namespace {

/// A video's sound track on a source of its own; it falls silent when the player lets it go.
class SoundTrack : public engine::video::VideoPlayer::Playback {
public:
    SoundTrack(const std::vector<std::int16_t>& samples, int sampleRate, double from, bool mute)
        : source_(engine::AudioOutput::Get().device()) {
        constexpr int kStereo = 2;
        source_.SetClip(engine::audio::Clip::FromSamples(samples, kStereo, sampleRate, "video sound track"));
        source_.SetMute(mute);
        source_.Seek(from);
        source_.Play();
    }
    void SetMute(bool mute) override { source_.SetMute(mute); }

private:
    engine::audio::Source source_;
};

}  // namespace

void PlayVideoSoundThroughAudioOutput() {
    auto& play = engine::video::VideoPlayer::playSound;
    if (play) return;
    play = [](const std::vector<std::int16_t>& samples, int sampleRate, double from, bool mute) {
        return std::make_unique<SoundTrack>(samples, sampleRate, from, mute);
    };
}

}  // namespace ZeluCore
