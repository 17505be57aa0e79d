#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/background.h"

namespace engine::audio {

/// Decoded sound: interleaved signed 16-bit samples, mono or stereo. Shared: copies are cheap and compare equal when
/// they are copies of one clip. The default clip is empty (no samples, 0 seconds). A clip may still be decoding on
/// the engine's workers: its layout and length are known at once, its samples once `ready()`.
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
    /// The same, but only the header is read here; the samples are decoded on a worker once `Prepare` asks for
    /// them, or here when `samples` does first. A file whose header fails gives an empty clip at once; one that
    /// fails further on logs it and is empty once ready.
    static Clip DecodeLater(std::string bytes, std::string name, std::string file = {});
    /// A clip of the given layout and length whose samples are what `decoded` makes (an empty clip when it makes
    /// nothing).
    static Clip Later(std::string name, int channels, int sample_rate, std::size_t frames,
                      BackgroundJob<std::shared_ptr<const Data>> decoded);
    /// A clip of ready samples, `channels` (1 or 2) interleaved.
    static Clip FromSamples(std::vector<std::int16_t> samples, int channels, int sample_rate, std::string name);

    /// Starts decoding the samples on a worker unless they are there, on their way or held by a backend.
    void Prepare() const;
    /// Whether the clip can be played without waiting for its samples: reading them before waits for the
    /// decoding, or does it. Never waits itself.
    bool ready() const;
    bool empty() const { return frames() == 0; }
    int channels() const;
    int sample_rate() const;
    std::size_t frames() const;
    /// Length in seconds at normal pitch.
    double Seconds() const { return empty() ? 0 : static_cast<double>(frames()) / sample_rate(); }
    /// The samples, valid while the clip lives and until `LetGoOfSamples`.
    std::span<const std::int16_t> samples() const;
    std::string_view name() const;

    /// For a backend that holds what it needs of the samples, such as a copy in a buffer of its own: a clip decoded
    /// from a file lets go of them, for all its copies, and keeps its coded bytes, from which `samples` decodes them
    /// again should anyone ask. A clip made from samples keeps them.
    void LetGoOfSamples() const;
    /// Whether the samples are in memory now: a clip still decoding, or one that let go of them, holds none.
    bool holds_samples() const;

    /// The same for every copy of the clip, and gone with the last: for backends that keep a buffer per clip.
    std::shared_ptr<const void> identity() const { return body_; }

    bool operator==(const Clip& other) const { return body_ == other.body_; }

private:
    struct Body;

    explicit Clip(std::shared_ptr<Body> body) : body_(std::move(body)) {}

    std::shared_ptr<Body> body_;
};

}  // namespace engine::audio
