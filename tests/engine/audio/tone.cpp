/*
 * Makes a 16-bit sine in memory and hands it out either as a ready clip or as the bytes of an
 * encoded sound file. Both ways start from the same sample generator. The encoder writes through
 * callbacks that treat a string as the file, keeping a read and write position beside it, so
 * nothing touches the disk.
 */
#include "tone.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace test {
namespace {

constexpr double kFrequency = 440;
constexpr double kAmplitude = 16000;

std::vector<std::int16_t> Samples(double seconds, int channels) {
    const auto frames = static_cast<std::size_t>(seconds * kToneRate);
    std::vector<std::int16_t> samples(frames * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The integer division gives the frame number, so all channels of a frame get the same
        // value: in stereo, samples 6 and 7 both belong to frame 3.
        const double t = static_cast<double>(i / channels) / kToneRate;
        samples[i] = static_cast<std::int16_t>(kAmplitude * std::sin(2 * M_PI * kFrequency * t));
    }
    return samples;
}

struct Output {
    std::string bytes;
    sf_count_t position = 0;
};

Output& Out(void* user) {
    return *static_cast<Output*>(user);
}

SF_VIRTUAL_IO kOutputIo{
    [](void* user) { return static_cast<sf_count_t>(Out(user).bytes.size()); },
    [](sf_count_t offset, int whence, void* user) {
        Output& out = Out(user);
        const sf_count_t size = static_cast<sf_count_t>(out.bytes.size());
        out.position = (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? out.position : size) + offset;
        return out.position;
    },
    [](void* data, sf_count_t count, void* user) {
        Output& out = Out(user);
        // A position beyond the end leaves a negative remainder, which counts as nothing to read.
        const sf_count_t taken = std::max<sf_count_t>(0, std::min<sf_count_t>(count, out.bytes.size() - out.position));
        std::memcpy(data, out.bytes.data() + out.position, taken);
        out.position += taken;
        return taken;
    },
    [](const void* data, sf_count_t count, void* user) {
        Output& out = Out(user);
        // The string grows only when a write passes its end; after a seek back, bytes are
        // overwritten in place.
        if (out.bytes.size() < static_cast<std::size_t>(out.position + count)) out.bytes.resize(out.position + count);
        std::memcpy(out.bytes.data() + out.position, data, count);
        out.position += count;
        return count;
    },
    [](void* user) { return Out(user).position; },
};

}  // namespace

engine::audio::Clip Tone(double seconds, int channels) {
    return engine::audio::Clip::FromSamples(Samples(seconds, channels), channels, kToneRate, "tone");
}

std::string EncodeTone(int format, double seconds) {
    Output out;
    SF_INFO info{};
    info.samplerate = kToneRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open_virtual(&kOutputIo, SFM_WRITE, &info, &out);
    if (!file) return {};
    const auto samples = Samples(seconds, 1);
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing writes out what the encoder still holds, through the callbacks, so it must come
    // before the bytes are returned.
    sf_close(file);
    return out.bytes;
}

}  // namespace test
