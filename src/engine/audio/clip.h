#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

/// Decoded sound: interleaved signed 16-bit samples, mono or stereo. Immutable and shared; copies are cheap and
/// compare equal when they share the same samples. The default clip is empty (no samples, 0 seconds). A clip may
/// still be decoding on another thread: its layout and length are known at once, its samples once `ready()`.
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
    /// The same, but only the header is read here and the samples are decoded on another thread. A file whose
    /// header fails gives an empty clip at once; one that fails further on logs it and is empty once ready.
    static Clip DecodeLater(std::string bytes, std::string name, std::string file = {});
    /// A clip of the given layout and length whose samples come from `decoded` (an empty clip when that fails).
    static Clip Later(std::string name, int channels, int sample_rate, std::size_t frames,
                      std::shared_future<Clip> decoded);
    /// A clip of ready samples, `channels` (1 or 2) interleaved.
    static Clip FromSamples(std::vector<std::int16_t> samples, int channels, int sample_rate, std::string name);

    /// Whether the samples are there: reading them before waits for the decoding.
    bool ready() const;
    bool empty() const { return frames() == 0; }
    int channels() const;
    int sample_rate() const;
    std::size_t frames() const;
    /// Length in seconds at normal pitch.
    double Seconds() const { return empty() ? 0 : static_cast<double>(frames()) / sample_rate(); }
    std::span<const std::int16_t> samples() const;
    std::string_view name() const;

    /// The shared samples, for backends that keep a buffer per clip.
    std::shared_ptr<const Data> data() const;

    bool operator==(const Clip& other) const { return data_ == other.data_ && later_ == other.later_; }

private:
    struct Pending;  // a clip being decoded

    explicit Clip(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    // The decoded samples, or null; waits for them if needed.
    const Data* Decoded() const;

    std::shared_ptr<const Data> data_;
    std::shared_ptr<const Pending> later_;
};

}  // namespace engine::audio
