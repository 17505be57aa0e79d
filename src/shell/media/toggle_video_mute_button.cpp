/*
 * Keeps one static mute flag in step across the live buttons, their players and the listed video
 * views. A button joins the static list on creation and leaves it on destruction; a click flips
 * the flag, then pushes it to both lists. Enabling decides whether the icon is seen, while
 * SyncMuteState decides which sprite it carries.
 */
#include "shell/media/toggle_video_mute_button.h"

#include <algorithm>

#include "shell/media/video_component.h"

namespace ZeluCore {

void ToggleVideoMuteButton::Describe(engine::Type<ToggleVideoMuteButton>& type) {
    type.Field("_videoPlayer", &Self::_videoPlayer)
        .Field("_image", &Self::_image)
        .Field("_mutedSprite", &Self::_mutedSprite)
        .Field("_notMutedSprite", &Self::_notMutedSprite)
        .Method("SyncMuteState", &Self::SyncMuteState);
}

void ToggleVideoMuteButton::OnCreated() {
    ButtonBase::OnCreated();
    _buttons.push_back(this);
}

void ToggleVideoMuteButton::OnDestroyed() {
    std::erase(_buttons, this);
    ButtonBase::OnDestroyed();
}

void ToggleVideoMuteButton::OnStart() {
    // A button created after a tap picks up the current state here instead of waiting for the next
    // tap.
    SyncMuteState();
}

void ToggleVideoMuteButton::OnEnabled() {
    const bool playing = _videoPlayer && _videoPlayer->isPlaying();
    ShowIcon(playing);
    // Limited to the first enable, so that enabling again does not stack another `started`
    // listener.
    if (!playing && !_didCallOnEnableOnce && _videoPlayer) {
        Listen(_videoPlayer->started, [this] { ShowIcon(true); });
    }
    _didCallOnEnableOnce = true;
}

void ToggleVideoMuteButton::ShowIcon(bool shown) {
    if (_image) _image->SetEnabled(shown);
}

void ToggleVideoMuteButton::OnClick() {
    _isVideoMute = !_isVideoMute;
    // Looping over a copy keeps the iteration valid if syncing adds or removes a button in the
    // shared list.
    const auto buttons = _buttons;
    for (ToggleVideoMuteButton* button : buttons) button->SyncMuteState();
    // Views without a button of their own follow too.
    for (MediaGeneric::VideoComponent* view : MediaGeneric::VideoComponent::List) {
        if (auto* player = view->MyVideoPlayer()) player->SetDirectAudioMute(0, _isVideoMute);
    }
}

void ToggleVideoMuteButton::SyncMuteState() {
    if (_videoPlayer) _videoPlayer->SetDirectAudioMute(0, _isVideoMute);
    if (!_image) return;
    _image->SetSprite(_isVideoMute ? _mutedSprite : _notMutedSprite);
    _image->SetNativeSize();
}

}  // namespace ZeluCore
