#include "engine/audio/clip.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <mutex>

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

// What the copies of a clip share. Its layout and length are the header's until the samples have been there.
struct Clip::Body {
    std::string name;
    std::string file;  // for messages
    int channels = 0;
    int sample_rate = 0;
    std::size_t frames = 0;
    BackgroundJob<std::shared_ptr<const Data>> decoding;  // the samples on their way
    std::shared_ptr<const Data> data;                     // the samples, null when not there
    std::shared_ptr<const std::string> coded;             // the file, while it may need decoding
    bool decoded = false;                                 // the samples have been there, and may be let go since
    bool unwanted = false;                                // let go of before they came, so they go as they come
    std::mutex mutex;

    // Takes the samples from the decoding if it has ended, or waits for them when `wait`. Holds the lock.
    void Settle(bool wait) {
        if (!decoding.valid() || (!wait && !decoding.done())) return;
        Use(decoding.Take());
        if (unwanted && coded) data.reset();
    }

    void Use(std::shared_ptr<const Data> made) {
        data = std::move(made);
        decoded = true;
        channels = data ? data->channels : 0;
        sample_rate = data ? data->sample_rate : 0;
        frames = data ? data->samples.size() / data->channels : 0;
        if (!data) coded.reset();  // a file that fails fails again
    }
};

Clip Clip::Decode(std::string_view bytes, std::string_view name, std::string_view file_name) {
    auto data = DecodeData(bytes, name, file_name.empty() ? name : file_name);
    if (!data) return {};
    auto body = std::make_shared<Body>();
    body->name = name;
    body->Use(std::move(data));
    return Clip(std::move(body));
}

Clip Clip::DecodeLater(std::string bytes, std::string name, std::string file_name) {
    if (file_name.empty()) file_name = name;
    Memory memory{bytes};
    SF_INFO info{};
    if (!Open(memory, info, file_name)) return {};
    auto body = std::make_shared<Body>();
    body->name = std::move(name);
    body->file = std::move(file_name);
    body->channels = info.channels;
    body->sample_rate = info.samplerate;
    body->frames = static_cast<std::size_t>(info.frames);
    body->coded = std::make_shared<const std::string>(std::move(bytes));
    return Clip(std::move(body));
}

Clip Clip::Later(std::string name, int channels, int sample_rate, std::size_t frames,
                 BackgroundJob<std::shared_ptr<const Data>> decoded) {
    auto body = std::make_shared<Body>();
    body->name = std::move(name);
    body->channels = channels;
    body->sample_rate = sample_rate;
    body->frames = frames;
    body->decoding = std::move(decoded);
    return Clip(std::move(body));
}

Clip Clip::FromSamples(std::vector<std::int16_t> samples, int channels, int sample_rate, std::string name) {
    if (channels < 1 || channels > kMaxChannels || sample_rate <= 0) {
        Fail(name, "bad sample layout");
        return {};
    }
    auto data = std::make_shared<Data>();
    data->name = name;
    data->channels = channels;
    data->sample_rate = sample_rate;
    data->samples = std::move(samples);
    data->samples.resize(data->samples.size() - data->samples.size() % channels);
    auto body = std::make_shared<Body>();
    body->name = std::move(name);
    body->Use(std::move(data));
    return Clip(std::move(body));
}

void Clip::Prepare() const {
    if (!body_) return;
    Body& body = *body_;
    const std::scoped_lock lock(body.mutex);
    if (body.decoding.valid() || body.decoded || !body.coded) return;
    body.decoding = BackgroundJob<std::shared_ptr<const Data>>(
        [coded = body.coded, name = body.name, file = body.file] { return DecodeData(*coded, name, file); });
}

bool Clip::ready() const {
    if (!body_) return true;
    const std::scoped_lock lock(body_->mutex);
    if (body_->decoding.valid()) return body_->decoding.done();
    return body_->decoded || !body_->coded;
}

int Clip::channels() const {
    if (!body_) return 0;
    const std::scoped_lock lock(body_->mutex);
    body_->Settle(false);
    return body_->channels;
}

int Clip::sample_rate() const {
    if (!body_) return 0;
    const std::scoped_lock lock(body_->mutex);
    body_->Settle(false);
    return body_->sample_rate;
}

std::size_t Clip::frames() const {
    if (!body_) return 0;
    const std::scoped_lock lock(body_->mutex);
    body_->Settle(false);
    return body_->frames;
}

std::string_view Clip::name() const {
    return body_ ? std::string_view(body_->name) : std::string_view();
}

std::span<const std::int16_t> Clip::samples() const {
    if (!body_) return {};
    Body& body = *body_;
    const std::scoped_lock lock(body.mutex);
    body.unwanted = false;
    body.Settle(true);
    if (!body.data && body.coded) body.Use(DecodeData(*body.coded, body.name, body.file));
    if (!body.data) return {};
    return body.data->samples;
}

bool Clip::holds_samples() const {
    if (!body_) return false;
    const std::scoped_lock lock(body_->mutex);
    body_->Settle(false);
    return body_->data != nullptr;
}

void Clip::LetGoOfSamples() const {
    if (!body_) return;
    const std::scoped_lock lock(body_->mutex);
    body_->unwanted = true;
    body_->Settle(false);
    if (body_->coded && body_->decoded) body_->data.reset();
}

}  // namespace engine::audio
