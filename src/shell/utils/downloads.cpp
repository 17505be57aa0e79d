/*
 * Fetches pictures and sounds over HTTP inside routines. Each routine holds a Download, waits for
 * its Finish, checks the result, decodes the body and passes it to the callbacks. The Download
 * lives in the routine's frame, so dropping the routine also ends the request and its work probe.
 */
#include "shell/utils/downloads.h"

#include <optional>
#include <span>

#include "engine/audio/clip.h"
#include "engine/host/activity.h"
#include "engine/net/http.h"
#include "engine/render/texture.h"
#include "shell/utils/log.h"

namespace ZeluCore {

bool WebRequestResultExtentionMethods::IsError(WebRequestResult result) {
    return result == WebRequestResult::ConnectionError || result == WebRequestResult::ProtocolError ||
           result == WebRequestResult::DataProcessingError;
}

namespace Utils {
namespace {

/// One GET request, owned by the routine that waits for it and dropped with it. Its transfer counts as work under
/// way until the answer is in.
class Download {
public:
    explicit Download(const std::string& uri) {
        http_.Send({.url = uri}, [this](const engine::net::Response& response) { response_ = response; });
        // The probe polls as well, so the transfer can move on even while the routine is not being
        // resumed.
        probe_ = engine::activity::AddWorkProbe([this] {
            http_.Poll();
            return !response_;
        });
    }
    ~Download() { engine::activity::RemoveWorkProbe(probe_); }
    // The response callback and the probe both hold `this`, so the object must stay where it was
    // built; deleting the copies rules out moves too.
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    engine::Routine Finish() {
        while (true) {
            // Polling before the wait lets an answer that is already in finish the routine without
            // losing a frame.
            http_.Poll();
            if (response_) co_return;
            co_await engine::NextFrame();
        }
    }
    WebRequestResult result() const {
        if (!response_) return WebRequestResult::InProgress;
        // Status 0 means that no HTTP answer came; an answer that `ok()` turns down is a protocol
        // error.
        if (response_->status == 0) return WebRequestResult::ConnectionError;
        return response_->ok() ? WebRequestResult::Success : WebRequestResult::ProtocolError;
    }
    /// The transport's reason, or the HTTP status.
    std::string error() const {
        if (!response_) return {};
        if (!response_->error.empty()) return response_->error;
        return "HTTP/1.1 " + std::to_string(response_->status);
    }
    // Call this only after Finish has completed: without a response there is nothing to
    // dereference.
    const std::string& body() const { return response_->body; }

private:
    engine::net::Http http_;
    std::optional<engine::net::Response> response_;
    int probe_ = 0;
};

}  // namespace

// The arguments are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
engine::Routine DownloadTexture(std::string uri, TextureCallback assign, BytesCallback assignData) {
    if (!assign && !assignData) {
        SystemLogError("assign and assignData are null! use at least one of them.");
        co_return;
    }
    Download download(uri);
    co_await download.Finish();
    if (WebRequestResultExtentionMethods::IsError(download.result())) {
        SystemLogError("DownloadTexture: error[" + download.error() + "] uri[" + uri + "]");
        co_return;
    }
    // The bytes belong to `download` and go with the routine, so a callback that needs them later
    // must copy them.
    const std::string& bytes = download.body();
    std::string why;
    const auto image =
        engine::render::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), why);
    // An image without pixels is the sign that decoding failed.
    if (image.pixels.empty()) {
        SystemLogError("texture is not Texture2D for uri[" + uri + "]");
        co_return;
    }
    if (assign) assign(std::make_shared<const engine::render::Texture>(engine::render::Texture::FromImage(image)));
    if (assignData) assignData(bytes);
}

engine::Routine DownloadAudioClip(std::string uri, ClipCallback assignClip, std::function<void()> onFailure) {
    Download download(uri);
    co_await download.Finish();
    if (WebRequestResultExtentionMethods::IsError(download.result())) {
        SystemLogError("DownloadAudioClip: error[" + download.error() + "] uri[" + uri + "]");
        if (onFailure) onFailure();
        co_return;
    }
    auto clip = std::make_shared<const engine::audio::Clip>(engine::audio::Clip::Decode(download.body(), uri));
    if (assignClip) assignClip(std::move(clip), download.body());
}

}  // namespace Utils
}  // namespace ZeluCore
