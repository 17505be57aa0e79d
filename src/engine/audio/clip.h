#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

/// Decoded sound: interleaved signed 16-bit samples, mono or stereo. Immutable and shared; copies are cheap and
/// compare equal when they share the same samples. The default clip is empty (no samples, 0 seconds).
class Clip {
public:
    struct Data {
        std::string name;  // where it came from, for messages
        int channels = 0;
        int sample_rate = 0;
        std::vector<std::int16_t> samples;
    };

    Clip() = default;

    /// Decodes WAV, Ogg Vorbis, MP3 or another format libsndfile reads, from bytes in memory, as the clip `name`.
    /// A garbled or truncated file logs an error naming `file` (by default `name`) and gives an empty clip.
    static Clip Decode(std::string_view bytes, std::string_view name, std::string_view file = {});
    /// A clip of ready samples, `channels` (1 or 2) interleaved.
    static Clip FromSamples(std::vector<std::int16_t> samples, int channels, int sample_rate, std::string name);

    bool empty() const { return !data_ || data_->samples.empty(); }
    int channels() const { return data_ ? data_->channels : 0; }
    int sample_rate() const { return data_ ? data_->sample_rate : 0; }
    std::size_t frames() const { return empty() ? 0 : data_->samples.size() / data_->channels; }
    /// Length in seconds at normal pitch.
    double Seconds() const { return empty() ? 0 : static_cast<double>(frames()) / data_->sample_rate; }
    std::span<const std::int16_t> samples() const;
    std::string_view name() const { return data_ ? std::string_view(data_->name) : std::string_view(); }

    /// The shared samples, for backends that keep a buffer per clip.
    const std::shared_ptr<const Data>& data() const { return data_; }

    bool operator==(const Clip& other) const { return data_ == other.data_; }

private:
    explicit Clip(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

    std::shared_ptr<const Data> data_;
};

}  // namespace engine::audio
