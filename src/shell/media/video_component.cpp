/*
 * Runs one video preparation at a time on the attached player and turns the player's events into a
 * single result. Both SetVideo forms pass through Begin, which claims the view and stores the
 * callback, then set the source and call Prepare. OnPrepared or OnError later ends the request
 * through Finish, which frees the view for the next one.
 */
#include "shell/media/video_component.h"

#include <algorithm>

#include "shell/utils/log.h"

namespace ZeluCore::MediaGeneric {

void VideoComponent::Describe(engine::Type<VideoComponent>& type) {
    type.Field("_videoImage", &Self::_videoImage).Field("_videoPlayer", &Self::_videoPlayer);
}

void VideoComponent::OnCreated() {
    List.push_back(this);
    // Nothing to show before the first video is ready: no empty box in its place.
    if (_videoImage && !_videoImage->texture) _videoImage->SetEnabled(false);
}

void VideoComponent::OnDestroyed() {
    std::erase(List, this);
}

bool VideoComponent::Begin(bool shouldPlayWhenPrepared, OnFinish onFinish) {
    if (_isInProgress) return false;
    if (!_videoPlayer) {
        Utils::SystemLogError("VideoComponent has no video player", &object());
        return false;
    }
    _isInProgress = true;
    _shouldPlayWhenPrepared = shouldPlayWhenPrepared;
    _onFinish = std::move(onFinish);
    // The listeners are attached with the first accepted request and then kept; adding them for
    // each request would run the handlers several times per event.
    if (!_listening) {
        _listening = true;
        Listen(_videoPlayer->prepareCompleted, [this] { OnPrepared(); });
        Listen(_videoPlayer->errorReceived, [this](const std::string& message) { OnError(message); });
    }
    return true;
}

void VideoComponent::SetVideo(const std::string& videoUrl, bool shouldPlayWhenPrepared, OnFinish onFinish) {
    if (videoUrl.empty()) {
        Utils::SystemLogError("videoUrl is null or empty!");
        return;
    }
    if (!Begin(shouldPlayWhenPrepared, std::move(onFinish))) return;
    _videoPlayer->Stop();  // a player keeps its last video until told to forget it
    _videoPlayer->source = engine::video::VideoSource::Url;
    _videoPlayer->url = videoUrl;
    // The address is read back after the assignment. If the player did not keep it as given, the
    // request ends here, because Prepare is not called and no event would end it.
    if (_videoPlayer->url != videoUrl) {
        Finish(false);
        return;
    }
    _videoPlayer->Prepare();
}

void VideoComponent::SetVideo(std::shared_ptr<const engine::video::VideoClip> videoClip, bool shouldPlayWhenPrepared,
                              OnFinish onFinish) {
    if (!videoClip) {
        Utils::SystemLogError("videoClip is null!");
        return;
    }
    if (!Begin(shouldPlayWhenPrepared, std::move(onFinish))) return;
    _videoPlayer->Stop();
    _videoPlayer->source = engine::video::VideoSource::VideoClip;
    _videoPlayer->clip = std::move(videoClip);
    _videoPlayer->Prepare();
}

void VideoComponent::Finish(bool success) {
    // While this is set, Begin refuses a SetVideo made from inside the report.
    _isInProgress = false;
    // Taken first: the report may start the next preparation.
    if (const OnFinish report = std::exchange(_onFinish, {})) report(success);
}

void VideoComponent::OnPrepared() {
    if (_videoImage) {
        _videoImage->SetTexture(_videoPlayer->texture());
        _videoImage->SetEnabled(true);
    }
    // The picture is updated even when no request is open, but playing and reporting belong to a
    // request.
    if (!_isInProgress) return;
    // Play comes before the report, so it cannot act on a video that the callback has just
    // requested.
    if (_shouldPlayWhenPrepared) _videoPlayer->Play();
    Finish(true);
}

void VideoComponent::OnError(const std::string& message) {
    if (!_isInProgress) return;
    Utils::SystemLogError(message);
    Finish(false);
}

}  // namespace ZeluCore::MediaGeneric
