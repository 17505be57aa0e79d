#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine::video {

/// The sound track of a video, decoded whole: interleaved 16-bit stereo samples.
struct Soundtrack {
    std::vector<std::int16_t> samples;
    int sample_rate = 44100;
    static constexpr int kChannels = 2;
};

/// Reads one video, from a file or web address or from bytes in memory, and decodes its pictures in order as
/// RGBA images. Main thread only.
class Decoder {
public:
    /// Null with the reason in `error` when the library is missing or the video can't be read. Addresses may be
    /// local files or http(s); other kinds of address are refused.
    static std::unique_ptr<Decoder> OpenUrl(const std::string& url, std::string& error);
    static std::unique_ptr<Decoder> OpenBytes(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                              std::string& error);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    int width() const;
    int height() const;
    /// Seconds, or 0 when the file does not say.
    double duration() const;

    /// The next picture and its time in seconds from the start; nothing at the end or on a broken frame.
    std::optional<std::pair<double, render::Image>> NextFrame();
    /// Back to the first picture.
    bool Rewind();
    /// The whole sound track, read separately from the pictures; empty when there is none.
    Soundtrack DecodeSound(std::string& error);

private:
    struct Impl;
    explicit Decoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::video
