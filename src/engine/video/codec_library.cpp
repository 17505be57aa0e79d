/*
 * Loads five FFmpeg libraries at run time and fills a table of typed function pointers. Get hands
 * out a shared table, Load fills a new one by opening each library and looking its functions up by
 * name, and the destructor closes what was opened. The table lives as long as some caller holds
 * the pointer, and its functions may be called only during that time. The first missing library or
 * function fails the whole load, with its name in the error.
 */
#include "engine/video/codec_library.h"

#include <dlfcn.h>

#include <memory>

namespace engine::video {
namespace {

// RTLD_NOW resolves what the library needs at once, so an unmet dependency fails here and not in
// the middle of a video. The handle is recorded right away, so that the destructor closes it even
// when a later step of Load fails.
void* Open(CodecLibrary& library, const std::string& name, std::string& error) {
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) {
        library.handles.push_back(handle);
    } else {
        error = "the video library " + name + " can't be loaded: " + dlerror();
    }
    return handle;
}

template <class F>
bool Find(void* handle, const char* name, F& function, std::string& error) {
    // dlsym matches the name alone and knows nothing of types. The signature comes from F, deduced
    // from the field, which the header declares from FFmpeg's own prototype.
    function = reinterpret_cast<F>(dlsym(handle, name));
    if (!function) error = std::string("the video library lacks ") + name;
    return function != nullptr;
}

bool Load(CodecLibrary& library, std::string& error) {
    // The file name carries the major version of the headers compiled against: a major of N asks
    // for libavutil.so.N. Another major may have changed signatures or struct layouts, which the
    // cast in Find couldn't notice.
    void* avutil = Open(library, "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR), error);
    if (!avutil) return false;
    if (!Find(avutil, "av_malloc", library.av_malloc, error)) return false;
    if (!Find(avutil, "av_freep", library.av_freep, error)) return false;
    if (!Find(avutil, "av_dict_set", library.av_dict_set, error)) return false;
    if (!Find(avutil, "av_dict_free", library.av_dict_free, error)) return false;
    if (!Find(avutil, "av_frame_alloc", library.av_frame_alloc, error)) return false;
    if (!Find(avutil, "av_frame_free", library.av_frame_free, error)) return false;
    if (!Find(avutil, "av_strerror", library.av_strerror, error)) return false;
    if (!Find(avutil, "av_channel_layout_default", library.av_channel_layout_default, error)) return false;
    void* swresample = Open(library, "libswresample.so." + std::to_string(LIBSWRESAMPLE_VERSION_MAJOR), error);
    if (!swresample) return false;
    if (!Find(swresample, "swr_alloc_set_opts2", library.swr_alloc_set_opts2, error)) return false;
    if (!Find(swresample, "swr_init", library.swr_init, error)) return false;
    if (!Find(swresample, "swr_convert", library.swr_convert, error)) return false;
    if (!Find(swresample, "swr_get_out_samples", library.swr_get_out_samples, error)) return false;
    if (!Find(swresample, "swr_free", library.swr_free, error)) return false;
    void* swscale = Open(library, "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR), error);
    if (!swscale) return false;
    if (!Find(swscale, "sws_getContext", library.sws_getContext, error)) return false;
    if (!Find(swscale, "sws_scale", library.sws_scale, error)) return false;
    if (!Find(swscale, "sws_freeContext", library.sws_freeContext, error)) return false;
    void* avcodec = Open(library, "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR), error);
    if (!avcodec) return false;
    if (!Find(avcodec, "avcodec_find_decoder", library.avcodec_find_decoder, error)) return false;
    if (!Find(avcodec, "avcodec_alloc_context3", library.avcodec_alloc_context3, error)) return false;
    if (!Find(avcodec, "avcodec_parameters_to_context", library.avcodec_parameters_to_context, error)) return false;
    if (!Find(avcodec, "avcodec_open2", library.avcodec_open2, error)) return false;
    if (!Find(avcodec, "avcodec_send_packet", library.avcodec_send_packet, error)) return false;
    if (!Find(avcodec, "avcodec_receive_frame", library.avcodec_receive_frame, error)) return false;
    if (!Find(avcodec, "avcodec_flush_buffers", library.avcodec_flush_buffers, error)) return false;
    if (!Find(avcodec, "avcodec_free_context", library.avcodec_free_context, error)) return false;
    // The packet functions share the av_ prefix with libavutil's but are exported by libavcodec,
    // so they are looked up in this handle.
    if (!Find(avcodec, "av_packet_alloc", library.av_packet_alloc, error)) return false;
    if (!Find(avcodec, "av_packet_free", library.av_packet_free, error)) return false;
    if (!Find(avcodec, "av_packet_unref", library.av_packet_unref, error)) return false;
    void* avformat = Open(library, "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR), error);
    if (!avformat) return false;
    if (!Find(avformat, "avformat_alloc_context", library.avformat_alloc_context, error)) return false;
    if (!Find(avformat, "avio_alloc_context", library.avio_alloc_context, error)) return false;
    if (!Find(avformat, "avio_context_free", library.avio_context_free, error)) return false;
    if (!Find(avformat, "avformat_open_input", library.avformat_open_input, error)) return false;
    if (!Find(avformat, "avformat_find_stream_info", library.avformat_find_stream_info, error)) return false;
    if (!Find(avformat, "av_find_best_stream", library.av_find_best_stream, error)) return false;
    if (!Find(avformat, "av_read_frame", library.av_read_frame, error)) return false;
    if (!Find(avformat, "av_seek_frame", library.av_seek_frame, error)) return false;
    if (!Find(avformat, "avformat_close_input", library.avformat_close_input, error)) return false;
    return true;
}

}  // namespace

CodecLibrary::~CodecLibrary() {
    // Last opened goes first, so avformat is released before the avcodec and avutil it builds on.
    for (auto handle = handles.rbegin(); handle != handles.rend(); ++handle) dlclose(*handle);
}

std::shared_ptr<const CodecLibrary> CodecLibrary::Get(std::string& error) {
    // Weak, so that this cache doesn't itself keep the libraries open: they close when the last
    // holder lets go, and the next call loads them again.
    static std::weak_ptr<const CodecLibrary> held;
    if (auto library = held.lock()) return library;
    auto library = std::make_shared<CodecLibrary>();
    // On failure the half-filled table dies here, closing its handles, and nothing is remembered,
    // so a later call tries again.
    if (!Load(*library, error)) return nullptr;
    held = library;
    return library;
}

}  // namespace engine::video
