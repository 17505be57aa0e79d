/*
 * Shows a text with up to two buttons and keeps an action for each. Both buttons work alike: take
 * the action, close the window, then run it.
 */
#include "shell/windows/message.h"

namespace ZeluCore {

void Message::Describe(engine::Type<Message>& type) {
    type.Field("title", &Self::title)
        .Field("text", &Self::text)
        .Field("buttonText", &Self::buttonText)
        .Field("_closeButton", &Self::_closeButton)
        .Method("OnCTAButtonClick", &Self::OnCTAButtonClick)
        .Method("OnCloseButtonClick", &Self::OnCloseButtonClick);
}

void Message::SetMessage(const std::string& titleText, const std::string& messageText, const std::string& button,
                         std::function<void()> onCtaClick, bool showCloseButton, std::function<void()> onCloseClick) {
    if (title) title->SetText(titleText);
    if (text) text->SetText(messageText);
    if (buttonText) buttonText->SetText(button);
    // Both actions are replaced on every call, so an empty function clears the one before it, and
    // its button then just closes the window.
    _onCtaClick = std::move(onCtaClick);
    _onCloseClick = std::move(onCloseClick);
    if (_closeButton) _closeButton->SetActive(showCloseButton);
}

void Message::CloseWindow() {
    Window::CloseWindow();
    CloseWindowEnd();
}

void Message::OnCTAButtonClick() {
    // The local copy keeps the action alive whatever closing does to the window and its members.
    // Running it last lets it open another window after this one has gone.
    const auto action = _onCtaClick;
    CloseWindow();
    if (action) action();
}

void Message::OnCloseButtonClick() {
    const auto action = _onCloseClick;
    CloseWindow();
    if (action) action();
}

}  // namespace ZeluCore
