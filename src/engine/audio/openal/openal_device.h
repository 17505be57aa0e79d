#pragma once

#include <memory>
#include <vector>

#include "engine/audio/device.h"

namespace engine::audio::openal {

struct Context;

/// The system's default sound card, or null when none opens. It plays in real time and ignores Update.
std::shared_ptr<Device> OpenSoundCard();

/// A mixer that renders only when asked and plays to no card, for tests: playback advances exactly by the frames
/// rendered, and Update changes nothing.
class LoopbackDevice : public Device {
public:
    static constexpr int kDefaultRate = 44100;
    static constexpr int kChannels = 2;

    /// Null when the library cannot mix without a card.
    static std::shared_ptr<LoopbackDevice> Open(int sample_rate = kDefaultRate);

    explicit LoopbackDevice(std::shared_ptr<Context> context, int sample_rate);

    std::unique_ptr<Voice> CreateVoice() override;
    void Update(double) override {}
    std::string_view name() const override { return "loopback"; }

    /// Mixes the next `frames` frames: stereo float samples in [-1, 1], interleaved.
    std::vector<float> Render(std::size_t frames);
    int sample_rate() const { return sample_rate_; }

private:
    std::shared_ptr<Context> context_;
    int sample_rate_;
};

}  // namespace engine::audio::openal
