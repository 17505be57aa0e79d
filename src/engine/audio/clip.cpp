#include "engine/audio/clip.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "engine/core/log.h"

namespace engine::audio {
namespace {

constexpr int kMaxChannels = 2;
constexpr std::size_t kLogSize = 4096;
constexpr sf_count_t kEstimateSlack = 50;  // an estimated length may be a fiftieth too long

// The bytes as a read-only file for libsndfile.
struct Memory {
    std::string_view bytes;
    sf_count_t position = 0;

    static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Self(user).bytes.size()); }

    static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
        Memory& memory = Self(user);
        const sf_count_t size = Length(user);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory.position : size;
        const sf_count_t target = base + offset;
        if (target < 0) return -1;
        memory.position = target;
        return target;
    }

    static sf_count_t Read(void* out, sf_count_t count, void* user) {
        Memory& memory = Self(user);
        const sf_count_t left = std::max<sf_count_t>(0, Length(user) - memory.position);
        const sf_count_t taken = std::clamp<sf_count_t>(count, 0, left);
        if (taken > 0) std::memcpy(out, memory.bytes.data() + memory.position, static_cast<std::size_t>(taken));
        memory.position += taken;
        return taken;
    }

    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* user) { return Self(user).position; }

    static Memory& Self(void* user) { return *static_cast<Memory*>(user); }
};

SF_VIRTUAL_IO kMemoryIo{&Memory::Length, &Memory::Seek, &Memory::Read, &Memory::Write, &Memory::Tell};

struct FileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// A WAV whose data chunk is shorter than its header says opens without an error; the decoder's log tells.
bool HeaderPromisesMore(SNDFILE* file) {
    std::array<char, kLogSize> log{};
    sf_command(file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    const char* line = std::strstr(log.data(), "\ndata : ");
    if (!line) return false;
    unsigned long long promised = 0;
    unsigned long long present = 0;
    if (std::sscanf(line, "\ndata : %llu (should be %llu)", &promised, &present) != 2) return false;
    // Streaming writers leave the size at zero or at the largest value; that is no truncation.
    const bool unknown = promised == 0 || promised >= std::numeric_limits<std::uint32_t>::max();
    return !unknown && present < promised;
}

Clip Fail(std::string_view source, std::string_view why) {
    log::Error("cannot decode sound [" + std::string(source) + "]: " + std::string(why));
    return {};
}

}  // namespace

Clip Clip::Decode(std::string_view bytes, std::string_view name, std::string_view file_name) {
    const std::string_view source = file_name.empty() ? name : file_name;
    Memory memory{bytes};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, FileCloser> file(sf_open_virtual(&kMemoryIo, SFM_READ, &info, &memory));
    if (!file) return Fail(source, sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > kMaxChannels) return Fail(source, "only mono and stereo are played");
    if (info.frames <= 0 || info.samplerate <= 0) return Fail(source, "no sound in it");
    if (HeaderPromisesMore(file.get())) return Fail(source, "the file is truncated");

    auto data = std::make_shared<Data>();
    data->name = name;
    data->channels = info.channels;
    data->sample_rate = info.samplerate;
    data->samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_short(file.get(), data->samples.data(), info.frames);
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) return Fail(source, sf_strerror(file.get()));
    // An MP3 without a length tag only has an estimated length; a real cut loses far more than the slack.
    const bool estimated = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    const sf_count_t slack = estimated ? info.frames / kEstimateSlack : 0;
    if (read + slack < info.frames) return Fail(source, "the file is truncated");
    data->samples.resize(static_cast<std::size_t>(read) * info.channels);
    return Clip(std::move(data));
}

Clip Clip::FromSamples(std::vector<std::int16_t> samples, int channels, int sample_rate, std::string name) {
    if (channels < 1 || channels > kMaxChannels || sample_rate <= 0) return Fail(name, "bad sample layout");
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->channels = channels;
    data->sample_rate = sample_rate;
    data->samples = std::move(samples);
    data->samples.resize(data->samples.size() - data->samples.size() % channels);
    return Clip(std::move(data));
}

std::span<const std::int16_t> Clip::samples() const {
    if (!data_) return {};
    return data_->samples;
}

}  // namespace engine::audio
