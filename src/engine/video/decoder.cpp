/*
 * Turns a video address or a block of bytes into RGBA pictures with times, and its sound into one
 * stereo sample buffer, through FFmpeg functions reached by the CodecLibrary table. OpenUrl and
 * OpenBytes each set up the input, then share Impl::Open, which picks the picture stream and
 * starts its decoder. NextFrame pulls packets from the file into that decoder until a picture
 * comes out. DecodeSound runs its own decoder over the same open file, so both share one read
 * position, and a full sound pass ends by rewinding the pictures.
 */
#include "engine/video/decoder.h"

#include <algorithm>
#include <cstring>

#include "engine/video/codec_library.h"

namespace engine::video {
namespace {

constexpr int kIoBufferSize = 1 << 15;
// What a video address may go through: files and the web, nothing that runs or concatenates.
constexpr const char* kAllowedProtocols = "file,http,https,tcp,tls,crypto";

std::string Describe(const CodecLibrary& av, int code) {
    char text[256] = {};
    av.av_strerror(code, text, sizeof text);
    return text;
}

bool AllowedAddress(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || url.starts_with("/")) return true;  // a plain path
    const std::string scheme = url.substr(0, colon);
    return scheme == "http" || scheme == "https" || scheme == "file";
}

// Bytes in memory read as a file.
struct Memory {
    // Shared ownership keeps the bytes alive while FFmpeg may still read them.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::int64_t at = 0;

    // Copies at most what is left. With 100000 bytes, a position of 98304 and a request for 32768,
    // it gives 1696; the next call finds nothing left and returns AVERROR_EOF, since FFmpeg
    // doesn't take 0 as the end of a file.
    static int Read(void* opaque, std::uint8_t* buffer, int size) {
        auto& memory = *static_cast<Memory*>(opaque);
        const auto left = static_cast<std::int64_t>(memory.bytes->size()) - memory.at;
        if (left <= 0) return AVERROR_EOF;
        const int count = static_cast<int>(std::min<std::int64_t>(left, size));
        std::memcpy(buffer, memory.bytes->data() + memory.at, static_cast<std::size_t>(count));
        memory.at += count;
        return count;
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto& memory = *static_cast<Memory*>(opaque);
        const auto size = static_cast<std::int64_t>(memory.bytes->size());
        // A question about the length, not a move, so it is answered before the position can
        // change.
        if (whence & AVSEEK_SIZE) return size;
        // AVSEEK_FORCE may be added to the mode as a hint; it is masked off so that the cases see
        // the plain mode.
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET:
                memory.at = offset;
                break;
            case SEEK_CUR:
                memory.at += offset;
                break;
            case SEEK_END:
                memory.at = size + offset;
                break;
            default:
                return -1;
        }
        // Keeps the position within the bytes, which Read's arithmetic relies on. With 1000 bytes,
        // SEEK_END with -200 lands on 800, and SEEK_SET with 5000 lands on 1000, where the next
        // read reports the end.
        memory.at = std::clamp<std::int64_t>(memory.at, 0, size);
        return memory.at;
    }
};

}  // namespace

// Owns every FFmpeg object of one video as a raw pointer, null until it is made. The open
// functions fill it step by step and may simply return on failure, because the destructor frees
// whatever exists by then.
struct Decoder::Impl {
    std::shared_ptr<const CodecLibrary> av;  // held for as long as the video is
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    // The reader in io keeps a raw pointer to this object, so it has a fixed place on the heap and
    // must outlive io.
    std::unique_ptr<Memory> memory;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    // Set once the decoder has been told that the file ended; it takes no more packets until
    // Rewind flushes it.
    bool drained = false;

    ~Impl() {
        if (!av) return;
        if (scaler) av->sws_freeContext(scaler);
        if (frame) av->av_frame_free(&frame);
        if (packet) av->av_packet_free(&packet);
        if (codec) av->avcodec_free_context(&codec);
        // Closed before io, which it reads through. FFmpeg leaves a reader supplied by the caller
        // alone here, so io is freed separately below.
        if (format) av->avformat_close_input(&format);
        if (io) {
            // The reader's buffer stays the caller's to free; the reader may have swapped it for another.
            av->av_freep(&io->buffer);
            av->avio_context_free(&io);
        }
    }

    // The part common to both kinds of input; format must already be open.
    bool Open(std::string& error) {
        if (const int code = av->avformat_find_stream_info(format, nullptr); code < 0) {
            error = "the video can't be read: " + Describe(*av, code);
            return false;
        }
        // The two -1 arguments ask for no particular stream and none related to another; a
        // negative result means there is none.
        stream = av->av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (stream < 0) {
            error = "the file holds no video";
            return false;
        }
        const AVCodecParameters* parameters = format->streams[stream]->codecpar;
        const AVCodec* decoder = av->avcodec_find_decoder(parameters->codec_id);
        if (!decoder) {
            error = "the video's format can't be decoded here";
            return false;
        }
        codec = av->avcodec_alloc_context3(decoder);
        if (!codec || av->avcodec_parameters_to_context(codec, parameters) < 0 ||
            av->avcodec_open2(codec, decoder, nullptr) < 0 || codec->width <= 0 || codec->height <= 0) {
            error = "the video's decoder can't start";
            return false;
        }
        packet = av->av_packet_alloc();
        frame = av->av_frame_alloc();
        return packet && frame;
    }

    // Stream times count in units of the stream's time base: with a base of 1/90000, a pts of
    // 180000 is 2 seconds. The cast comes first so that the division isn't done in whole numbers.
    // A picture without a time counts as 0.
    double Seconds(std::int64_t pts) const {
        if (pts == AV_NOPTS_VALUE) return 0;
        const AVRational base = format->streams[stream]->time_base;
        return static_cast<double>(pts) * base.num / base.den;
    }

    render::Image Convert() {
        scaler = nullptr == scaler
                     ? av->sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                          frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                          nullptr)
                     : scaler;
        render::Image image(frame->width, frame->height);
        std::uint8_t* planes[] = {image.pixels.data()};
        // Rows are packed with no padding between them, as the image's pixel buffer is written in
        // one run.
        const int strides[] = {frame->width * render::Image::kChannels};
        if (scaler) av->sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        return image;
    }
};

Decoder::Decoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Decoder::~Decoder() = default;

std::unique_ptr<Decoder> Decoder::OpenUrl(const std::string& url, std::string& error) {
    const auto av = CodecLibrary::Get(error);
    if (!av) return nullptr;
    if (url.empty() || !AllowedAddress(url)) {
        error = "a video is read from a file or the web only, not [" + url + "]";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // Set before anything is opened: without it the destructor returns at once and frees nothing.
    impl->av = av;
    AVDictionary* options = nullptr;
    // The check above sees only the address itself. This list also binds what FFmpeg opens on its
    // way, such as a redirect or a file named inside a playlist; tcp and tls are on it because
    // http and https run over them.
    av->av_dict_set(&options, "protocol_whitelist", kAllowedProtocols, 0);
    const int code = av->avformat_open_input(&impl->format, url.c_str(), nullptr, &options);
    // FFmpeg takes out the options it used and leaves the rest in the dictionary, which is ours to
    // free whether or not the opening worked.
    av->av_dict_free(&options);
    if (code < 0) {
        error = "the video [" + url + "] can't be opened: " + Describe(*av, code);
        return nullptr;
    }
    if (!impl->Open(error)) return nullptr;
    return std::unique_ptr<Decoder>(new Decoder(std::move(impl)));
}

std::unique_ptr<Decoder> Decoder::OpenBytes(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                            std::string& error) {
    const auto av = CodecLibrary::Get(error);
    if (!av) return nullptr;
    if (!bytes || bytes->empty()) {
        error = "the video is empty";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->av = av;
    impl->memory = std::make_unique<Memory>(Memory{std::move(bytes)});
    // Must come from FFmpeg's own allocator, since FFmpeg may free or replace this buffer itself.
    auto* buffer = static_cast<unsigned char*>(av->av_malloc(kIoBufferSize));
    impl->io =
        av->avio_alloc_context(buffer, kIoBufferSize, 0, impl->memory.get(), &Memory::Read, nullptr, &Memory::Seek);
    // Once the reader exists, the buffer is reached and freed through io->buffer; only when its
    // creation fails is it still freed from here.
    if (!impl->io) av->av_freep(&buffer);
    impl->format = av->avformat_alloc_context();
    if (!impl->io || !impl->format) {
        error = "no memory for the video";
        return nullptr;
    }
    // With a reader already in place, the call below needs no address. If it fails, it frees
    // format and sets it to null, while io stays for the destructor.
    impl->format->pb = impl->io;
    if (const int code = av->avformat_open_input(&impl->format, nullptr, nullptr, nullptr); code < 0) {
        error = "the video can't be opened: " + Describe(*av, code);
        return nullptr;
    }
    if (!impl->Open(error)) return nullptr;
    return std::unique_ptr<Decoder>(new Decoder(std::move(impl)));
}

int Decoder::width() const {
    return impl_->codec->width;
}

int Decoder::height() const {
    return impl_->codec->height;
}

double Decoder::duration() const {
    // FFmpeg counts this in microseconds, so 12500000 becomes 12.5. An unknown length is a
    // negative marker and gives 0 too.
    if (impl_->format->duration <= 0) return 0;
    return static_cast<double>(impl_->format->duration) / AV_TIME_BASE;
}

// Asks the decoder first and reads the file only when it wants input, because one packet needn't
// yield one picture: a decoder may hold several back to put them in order.
std::optional<std::pair<double, render::Image>> Decoder::NextFrame() {
    Impl& d = *impl_;
    const CodecLibrary& av = *d.av;
    while (true) {
        const int received = av.avcodec_receive_frame(d.codec, d.frame);
        if (received == 0) {
            const double at = d.Seconds(d.frame->best_effort_timestamp);
            return std::pair{at, d.Convert()};
        }
        if (received != AVERROR(EAGAIN) || d.drained) return std::nullopt;
        // The decoder wants more: feed it the next packet of our stream, or tell it the file ended.
        bool fed = false;
        // Goes on past packets of other streams and packets the decoder rejects, until one is
        // accepted or the file ends.
        while (!fed) {
            if (av.av_read_frame(d.format, d.packet) < 0) {
                // An empty packet starts draining: the outer loop then collects the pictures still
                // held back, and after them the decoder reports the end, which returns nothing.
                av.avcodec_send_packet(d.codec, nullptr);
                d.drained = true;
                break;
            }
            if (d.packet->stream_index == d.stream) fed = av.avcodec_send_packet(d.codec, d.packet) >= 0;
            // Each read hands over a reference that must be dropped before the packet is used
            // again; the decoder keeps its own.
            av.av_packet_unref(d.packet);
        }
    }
}

bool Decoder::Rewind() {
    Impl& d = *impl_;
    if (d.av->av_seek_frame(d.format, d.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Drops pictures held from the old position and ends the draining state; without it, a decoder
    // that had reached the end would go on reporting the end.
    d.av->avcodec_flush_buffers(d.codec);
    d.drained = false;
    return true;
}

Soundtrack Decoder::DecodeSound(std::string& error) {
    // The sound is read in one pass from the start; the pictures then begin again at the first.
    Soundtrack track;
    Impl& d = *impl_;
    const CodecLibrary& av = *d.av;
    const int index = av.av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // No sound isn't an error: the track comes back empty, `error` is untouched and the read
    // position hasn't moved.
    if (index < 0) return track;
    const AVCodecParameters* parameters = d.format->streams[index]->codecpar;
    const AVCodec* decoder = av.avcodec_find_decoder(parameters->codec_id);
    AVCodecContext* codec = decoder ? av.avcodec_alloc_context3(decoder) : nullptr;
    if (!codec || av.avcodec_parameters_to_context(codec, parameters) < 0 ||
        av.avcodec_open2(codec, decoder, nullptr) < 0) {
        if (codec) av.avcodec_free_context(&codec);
        error = "the video's sound can't be decoded";
        return track;
    }
    AVChannelLayout stereo;
    av.av_channel_layout_default(&stereo, Soundtrack::kChannels);
    SwrContext* resampler = nullptr;
    // Converts from whatever layout, sample format and rate the file has to interleaved 16-bit
    // stereo at the track's rate.
    if (av.swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, track.sample_rate, &codec->ch_layout,
                               codec->sample_fmt, codec->sample_rate, 0, nullptr) < 0 ||
        av.swr_init(resampler) < 0) {
        if (resampler) av.swr_free(&resampler);
        av.avcodec_free_context(&codec);
        error = "the video's sound can't be converted";
        return track;
    }
    AVPacket* packet = av.av_packet_alloc();
    AVFrame* frame = av.av_frame_alloc();
    const auto take = [&] {
        while (av.avcodec_receive_frame(codec, frame) == 0) {
            // An upper bound that counts samples the resampler still holds. The buffer grows to it
            // and is then cut to what was made: with room for 1056 and 1024 made, it grows by 2112
            // values and keeps 2048.
            const int room = av.swr_get_out_samples(resampler, frame->nb_samples);
            const std::size_t at = track.samples.size();
            track.samples.resize(at + static_cast<std::size_t>(room) * Soundtrack::kChannels);
            // Taken after the resize, which may move the samples elsewhere in memory.
            std::uint8_t* out[] = {reinterpret_cast<std::uint8_t*>(track.samples.data() + at)};
            const int made = av.swr_convert(resampler, out, room,
                                            const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            track.samples.resize(at + static_cast<std::size_t>(std::max(made, 0)) * Soundtrack::kChannels);
        }
    };
    av.av_seek_frame(d.format, -1, 0, AVSEEK_FLAG_BACKWARD);
    while (av.av_read_frame(d.format, packet) >= 0) {
        if (packet->stream_index == index && av.avcodec_send_packet(codec, packet) >= 0) take();
        av.av_packet_unref(packet);
    }
    // Brings out the frames the decoder still holds after the last packet.
    av.avcodec_send_packet(codec, nullptr);
    take();
    av.av_frame_free(&frame);
    av.av_packet_free(&packet);
    av.swr_free(&resampler);
    av.avcodec_free_context(&codec);
    // The sound pass left the shared file at its end, where NextFrame would find no more packets.
    Rewind();
    return track;
}

}  // namespace engine::video
