#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/routine.h"

namespace engine::audio {
class Clip;
}
namespace engine::render {
class Texture;
}

namespace ZeluCore {

/// How a web request ended.
enum class WebRequestResult {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,
    ProtocolError = 3,
    DataProcessingError = 4
};

namespace WebRequestResultExtentionMethods {
/// A connection, protocol or data processing error; not a request in progress or a success.
bool IsError(WebRequestResult result);
}  // namespace WebRequestResultExtentionMethods

}  // namespace ZeluCore

// Pictures and sounds fetched by address. Each is a routine that the caller starts on a host of its own: the
// request goes with the routine, and a routine that dies with its host calls nothing back. Main thread only.
namespace ZeluCore::Utils {

using TextureCallback = std::function<void(std::shared_ptr<const engine::render::Texture>)>;
using BytesCallback = std::function<void(const std::string& bytes)>;
using ClipCallback = std::function<void(std::shared_ptr<const engine::audio::Clip>, const std::string& bytes)>;

/// Fetches a PNG or JPEG picture and hands it to `assign` (without one the picture is dropped at once), then its
/// bytes to `assignData`. A failure is logged and calls nothing back.
engine::Routine DownloadTexture(std::string uri, TextureCallback assign, BytesCallback assignData = {});
/// Fetches an MP3 sound and hands it to `assignClip` with its bytes; a failure is logged and calls `onFailure`.
engine::Routine DownloadAudioClip(std::string uri, ClipCallback assignClip, std::function<void()> onFailure = {});

}  // namespace ZeluCore::Utils
