#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "shell/ui/button_base.h"

namespace ZeluCore {

/// The button that mutes and unmutes the videos. The state is one for the whole app and every live button: a tap
/// on any of them switches every button's icon and the sound of every button's player and every video view. The
/// icon shows only once its player plays. Not kept between runs.
class ToggleVideoMuteButton : public engine::Extends<ToggleVideoMuteButton, ButtonBase> {
public:
    static void Describe(engine::Type<ToggleVideoMuteButton>& type);

    engine::Ref<engine::video::VideoPlayer> _videoPlayer;
    engine::Ref<engine::ui::Image> _image;
    std::shared_ptr<const engine::Sprite> _mutedSprite;
    std::shared_ptr<const engine::Sprite> _notMutedSprite;

    static bool IsVideoMute() { return _isVideoMute; }
    /// Gives its player the shared state, and its icon the matching picture at the picture's own size.
    void SyncMuteState();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnDestroyed() override;
    void OnClick() override;

private:
    void ShowIcon(bool shown);

    static inline bool _isVideoMute = false;
    static inline std::vector<ToggleVideoMuteButton*> _buttons;
    bool _didCallOnEnableOnce = false;
};

}  // namespace ZeluCore
