#include "engine/audio/clip.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <chrono>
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

void Fail(std::string_view source, std::string_view why) {
    log::Error("cannot decode sound [" + std::string(source) + "]: " + std::string(why));
}

// Opens the bytes and checks that they can be played; null, after logging why, when not.
std::unique_ptr<SNDFILE, FileCloser> Open(Memory& memory, SF_INFO& info, std::string_view source) {
    std::unique_ptr<SNDFILE, FileCloser> file(sf_open_virtual(&kMemoryIo, SFM_READ, &info, &memory));
    const char* why = nullptr;
    if (!file) {
        why = sf_strerror(nullptr);
    } else if (info.channels < 1 || info.channels > kMaxChannels) {
        why = "only mono and stereo are played";
    } else if (info.frames <= 0 || info.samplerate <= 0) {
        why = "no sound in it";
    } else if (HeaderPromisesMore(file.get())) {
        why = "the file is truncated";
    }
    if (!why) return file;
    Fail(source, why);
    return nullptr;
}

std::shared_ptr<const Clip::Data> DecodeData(std::string_view bytes, std::string_view name, std::string_view source) {
    Memory memory{bytes};
    SF_INFO info{};
    const auto file = Open(memory, info, source);
    if (!file) return nullptr;
    auto data = std::make_shared<Clip::Data>();
    data->name = name;
    data->channels = info.channels;
    data->sample_rate = info.samplerate;
    data->samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_short(file.get(), data->samples.data(), info.frames);
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        Fail(source, sf_strerror(file.get()));
        return nullptr;
    }
    // An MP3 without a length tag only has an estimated length; a real cut loses far more than the slack.
    const bool estimated = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    const sf_count_t slack = estimated ? info.frames / kEstimateSlack : 0;
    if (read + slack < info.frames) {
        Fail(source, "the file is truncated");
        return nullptr;
    }
    data->samples.resize(static_cast<std::size_t>(read) * info.channels);
    return data;
}

}  // namespace

// Its header, and the samples to come (an empty clip when decoding fails).
struct Clip::Pending {
    Data header;  // without samples
    std::size_t frames = 0;
    std::shared_future<Clip> decoded;
};

Clip Clip::Decode(std::string_view bytes, std::string_view name, std::string_view file_name) {
    auto data = DecodeData(bytes, name, file_name.empty() ? name : file_name);
    return data ? Clip(std::move(data)) : Clip();
}

Clip Clip::DecodeLater(std::string bytes, std::string name, std::string file_name) {
    if (file_name.empty()) file_name = name;
    Memory memory{bytes};
    SF_INFO info{};
    if (!Open(memory, info, file_name)) return {};
    auto decoded = std::async(std::launch::async, [bytes = std::move(bytes), name, file_name]() mutable {
        auto data = DecodeData(bytes, name, file_name);
        std::string().swap(bytes);  // the coded file is not kept beside its samples
        return data ? Clip(std::move(data)) : Clip();
    });
    return Later(std::move(name), info.channels, info.samplerate, static_cast<std::size_t>(info.frames),
                 decoded.share());
}

Clip Clip::Later(std::string name, int channels, int sample_rate, std::size_t frames,
                 std::shared_future<Clip> decoded) {
    auto later = std::make_shared<Pending>();
    later->header = Data{std::move(name), channels, sample_rate, {}};
    later->frames = frames;
    later->decoded = std::move(decoded);
    Clip clip;
    clip.later_ = std::move(later);
    return clip;
}

bool Clip::ready() const {
    return !later_ || later_->decoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const Clip::Data* Clip::Decoded() const {
    return later_ ? later_->decoded.get().data_.get() : data_.get();
}

std::shared_ptr<const Clip::Data> Clip::data() const {
    return later_ ? later_->decoded.get().data_ : data_;
}

int Clip::channels() const {
    if (!ready()) return later_->header.channels;
    const Data* data = Decoded();
    return data ? data->channels : 0;
}

int Clip::sample_rate() const {
    if (!ready()) return later_->header.sample_rate;
    const Data* data = Decoded();
    return data ? data->sample_rate : 0;
}

std::size_t Clip::frames() const {
    if (!ready()) return later_->frames;
    const Data* data = Decoded();
    return data && data->channels > 0 ? data->samples.size() / data->channels : 0;
}

std::string_view Clip::name() const {
    if (later_) return later_->header.name;
    return data_ ? std::string_view(data_->name) : std::string_view();
}

Clip Clip::FromSamples(std::vector<std::int16_t> samples, int channels, int sample_rate, std::string name) {
    if (channels < 1 || channels > kMaxChannels || sample_rate <= 0) {
        Fail(name, "bad sample layout");
        return {};
    }
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->channels = channels;
    data->sample_rate = sample_rate;
    data->samples = std::move(samples);
    data->samples.resize(data->samples.size() - data->samples.size() % channels);
    return Clip(std::move(data));
}

std::span<const std::int16_t> Clip::samples() const {
    const Data* data = Decoded();
    if (!data) return {};
    return data->samples;
}

}  // namespace engine::audio
