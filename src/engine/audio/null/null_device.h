#pragma once

#include <memory>

#include "engine/audio/device.h"

namespace engine::audio::null {

/// Plays nothing, yet every voice runs on the frame times given to Update exactly as it would be heard: it is
/// active until its clip ends at its pitch, loops, pauses and reports its position.
class NullDevice : public Device {
public:
    NullDevice();

    std::unique_ptr<Voice> CreateVoice() override;
    void Update(double now_seconds) override;
    std::string_view name() const override { return "silence"; }

    struct Clock {
        double elapsed = 0;  // seconds of playback since the device opened
        double last_now = 0;
        bool started = false;
    };

private:
    std::shared_ptr<Clock> clock_;
};

}  // namespace engine::audio::null
