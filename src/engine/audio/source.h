#pragma once

#include <memory>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/device.h"

namespace engine::audio {

/// A place sound comes from: one clip that it plays, stops, pauses and loops, and any number of one-shots fired
/// on top that overlap and end by themselves. Volume, pitch and mute apply to all of them, also while they play;
/// loop only to the clip. Stopping or destroying the source silences everything it plays. A clip whose samples are
/// not there yet is decoded on a worker and starts at the first `StartReady` after they are, or at the latest at
/// the kMostFramesWaited-th, which waits for them; it counts as playing until then.
/// Main thread only.
class Source {
public:
    static constexpr float kMinPitch = 0.01F;
    static constexpr float kMaxPitch = 10.0F;
    static constexpr int kMostFramesWaited = 3;

    explicit Source(std::shared_ptr<Device> device);
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source();

    void SetClip(Clip clip) { clip_ = std::move(clip); }
    const Clip& clip() const { return clip_; }

    /// Plays the clip from its start (or from Seek's position), replacing what the clip was playing.
    void Play();
    /// Fires `clip` once at `volume_scale` times the source's volume, leaving the clip and other one-shots
    /// playing. Ignored, after a warning, when the device has no voice left.
    void PlayOneShot(const Clip& clip, float volume_scale = 1);
    /// Silences the clip and every one-shot.
    void Stop();
    /// Holds the clip and the one-shots where they are; Resume goes on from there.
    void Pause();
    void Resume();

    void SetLoop(bool loop);
    /// Playback rate, limited to [kMinPitch, kMaxPitch]: 2 is an octave up in half the time.
    void SetPitch(float pitch);
    /// Linear, 0 to 1.
    void SetVolume(float volume);
    void SetMute(bool mute);

    /// Starts what waits for clips that have finished decoding since; called once a frame.
    static void StartReady();

    bool loop() const { return loop_; }
    float pitch() const { return pitch_; }
    float volume() const { return volume_; }
    bool muted() const { return muted_; }
    bool paused() const { return paused_; }

    /// Whether the clip or any one-shot is sounding; false while paused.
    bool IsPlaying() const;
    /// Seconds into the clip, 0 when it is not playing.
    double Position() const;
    /// Moves the clip to `seconds` into it; when it is not playing, the next Play starts there.
    void Seek(double seconds);

private:
    // A start put off until the clip is decoded.
    struct Wait {
        Clip clip;
        double offset = 0;
        int frames = 0;
        bool on = false;
    };
    struct Shot {
        std::unique_ptr<Voice> voice;
        float scale = 1;
        Wait wait;
    };

    float Gain(float scale) const { return muted_ ? 0 : volume_ * scale; }
    void Apply(Voice& voice, float scale) const;
    void DropFinishedShots();
    // Starts `clip` on `voice` now or, while it is still decoding, puts the start in `wait`.
    void StartOrWait(Voice& voice, const Clip& clip, double offset, Wait& wait);
    // Starts what `wait` holds if its clip is ready; whether it still waits.
    bool StartIfReady(Voice& voice, Wait& wait) const;
    // Whether anything is still waiting, after starting what can start.
    bool StartWaiting();

    std::shared_ptr<Device> device_;
    Clip clip_;
    std::unique_ptr<Voice> main_;
    std::vector<Shot> shots_;
    Wait main_wait_;
    double start_at_ = 0;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool muted_ = false;
    bool paused_ = false;
};

}  // namespace engine::audio
