#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"

namespace ZeluCore::MediaGeneric {

/// A video view: prepares a video from an address or a clip on its player, shows the player's picture in its raw
/// image once it is ready (the image stays hidden until then), plays it when asked to, and reports the outcome once.
/// Only one preparation runs at a time; a request made while one runs is ignored and never reported. Main thread only.
class VideoComponent : public engine::Extends<VideoComponent, engine::Component> {
public:
    static void Describe(engine::Type<VideoComponent>& type);

    /// Every live video view, in the order they were created.
    static inline std::vector<VideoComponent*> List;

    engine::Ref<engine::ui::RawImage> _videoImage;
    engine::Ref<engine::video::VideoPlayer> _videoPlayer;

    using OnFinish = std::function<void(bool success)>;

    /// Prepares the video at `videoUrl`; `onFinish` hears whether it became ready. An empty address is an error
    /// and reports nothing.
    void SetVideo(const std::string& videoUrl, bool shouldPlayWhenPrepared = true, OnFinish onFinish = {});
    /// The same with a video shipped with the game; a missing clip is an error and reports nothing.
    void SetVideo(std::shared_ptr<const engine::video::VideoClip> videoClip, bool shouldPlayWhenPrepared = true,
                  OnFinish onFinish = {});

    engine::video::VideoPlayer* MyVideoPlayer() const { return _videoPlayer.Get(); }
    bool IsInProgress() const { return _isInProgress; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    /// False when a preparation runs already or there is no player.
    bool Begin(bool shouldPlayWhenPrepared, OnFinish onFinish);
    void Finish(bool success);
    void OnPrepared();
    void OnError(const std::string& message);

    OnFinish _onFinish;
    bool _isInProgress = false;
    bool _shouldPlayWhenPrepared = false;
    bool _listening = false;
};

}  // namespace ZeluCore::MediaGeneric
