#pragma once

#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/label.h"
#include "shell/windows/window.h"

namespace ZeluCore {

/// The plain message window: a title, a text, one call-to-action button and an optional close button. It closes at
/// once, without an animation, and the back key never closes it.
class Message : public engine::Extends<Message, Window> {
public:
    static void Describe(engine::Type<Message>& type);

    engine::Ref<engine::ui::Label> title;
    engine::Ref<engine::ui::Label> text;
    engine::Ref<engine::ui::Label> buttonText;

    /// Fills the labels and keeps the actions; `onCloseClick` runs after the close button has closed the window.
    void SetMessage(const std::string& titleText, const std::string& messageText, const std::string& button,
                    std::function<void()> onCtaClick, bool showCloseButton, std::function<void()> onCloseClick);
    void CloseWindow() override;

    void OnCTAButtonClick();
    void OnCloseButtonClick();

private:
    engine::Ref<engine::Object> _closeButton;
    std::function<void()> _onCtaClick;
    std::function<void()> _onCloseClick;
};

}  // namespace ZeluCore
