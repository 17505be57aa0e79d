/*
 * Moves clips between memory and sound files through libsndfile, as interleaved floats in both
 * directions. Both functions keep the open file in an owner that closes it on return and on a
 * throw, and turn a failed open into an exception that carries libsndfile's own message.
 */
#include "bake/audio_file.h"

#include <sndfile.h>

#include <memory>
#include <stdexcept>

namespace bake {

namespace {

constexpr double kVorbisQuality = 0.5;  // 0 smallest to 1 best

struct Closer {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using File = std::unique_ptr<SNDFILE, Closer>;

}  // namespace

void WriteOgg(const Clip& clip, const std::filesystem::path& path) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = clip.channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    File file(sf_open(path.c_str(), SFM_WRITE, &info));
    // A failed open leaves no handle to ask, so the reason comes from the null handle.
    if (!file) throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    double quality = kVorbisQuality;
    sf_command(file.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    const auto frames = static_cast<sf_count_t>(clip.Frames());
    if (sf_writef_float(file.get(), clip.samples.data(), frames) != frames) {
        throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(file.get()));
    }
}

Clip ReadSound(const std::filesystem::path& path) {
    SF_INFO info{};
    File file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) throw std::runtime_error("cannot read " + path.string() + ": " + sf_strerror(nullptr));
    Clip clip{info.channels, std::vector<float>(static_cast<std::size_t>(info.frames * info.channels))};
    // The frame count in the header only sizes the buffer. The count really read then cuts it, so
    // a file that ends early gives a shorter clip, not one padded with zeros.
    clip.samples.resize(static_cast<std::size_t>(sf_readf_float(file.get(), clip.samples.data(), info.frames)) *
                        info.channels);
    return clip;
}

}  // namespace bake
