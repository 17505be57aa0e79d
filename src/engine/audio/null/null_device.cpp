#include "engine/audio/null/null_device.h"

#include <algorithm>
#include <cmath>

namespace engine::audio::null {
namespace {

class NullVoice : public Voice {
public:
    explicit NullVoice(std::shared_ptr<const NullDevice::Clock> clock) : clock_(std::move(clock)) {}

    void Start(const Clip& clip, double offset_seconds) override {
        clip.LetGoOfSamples();  // its length is all this needs of it
        length_ = clip.Seconds();
        active_ = length_ > 0;
        paused_ = false;
        base_time_ = clock_->elapsed;
        base_position_ = std::clamp(offset_seconds, 0.0, length_);
    }

    void Stop() override {
        active_ = false;
        base_position_ = 0;
    }

    void SetPaused(bool paused) override {
        Rebase();
        paused_ = paused;
    }

    void SetGain(float) override {}

    void SetPitch(float pitch) override {
        Rebase();
        pitch_ = pitch;
    }

    void SetLoop(bool loop) override {
        Rebase();
        loop_ = loop;
    }

    bool Active() const override { return active_ && (loop_ || Unwrapped() < length_); }

    double Position() const override {
        if (!Active()) return 0;
        return loop_ ? std::fmod(Unwrapped(), length_) : Unwrapped();
    }

private:
    double Unwrapped() const {
        if (!active_ || paused_) return base_position_;
        return base_position_ + (clock_->elapsed - base_time_) * pitch_;
    }

    // Starts counting afresh from now, so that a change applies only from here on.
    void Rebase() {
        const bool was_active = Active();
        base_position_ = Position();
        base_time_ = clock_->elapsed;
        active_ = was_active;
    }

    std::shared_ptr<const NullDevice::Clock> clock_;
    double length_ = 0;
    double base_position_ = 0;  // position at base_time_
    double base_time_ = 0;
    float pitch_ = 1;
    bool active_ = false;
    bool paused_ = false;
    bool loop_ = false;
};

}  // namespace

NullDevice::NullDevice() : clock_(std::make_shared<Clock>()) {}

std::unique_ptr<Voice> NullDevice::CreateVoice() {
    return std::make_unique<NullVoice>(clock_);
}

void NullDevice::Update(double now_seconds) {
    // The first frame time only sets the origin, so that the frame loop's clock may start anywhere.
    if (clock_->started) clock_->elapsed += std::max(0.0, now_seconds - clock_->last_now);
    clock_->last_now = now_seconds;
    clock_->started = true;
}

}  // namespace engine::audio::null
