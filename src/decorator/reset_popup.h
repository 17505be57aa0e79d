/*
 * Declares the reset popup's component, with the two static events other code can listen to and
 * the positions between which its parts slide.
 */
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace BackgroundMaker {

enum class ButtonType;

/// Asks before the room is cleared: it drops in over a dimmed scene; V clears, X only closes.
class BackgroundMakerResetPopupManager : public engine::Extends<BackgroundMakerResetPopupManager, engine::Component> {
public:
    static void Describe(engine::Type<BackgroundMakerResetPopupManager>& type);

    // Raised on opening, as soon as the blocker starts catching clicks.
    inline static engine::Event<> OnPopupActiveAction;
    // Raised by V alone; X closes without it.
    inline static engine::Event<> OnResetSceneAction;

    static constexpr float ANIMATION_TIME = 0.5F;
    static constexpr float POPUP_INITIAL_Y_POSITION = 1000;
    static constexpr float POPUP_FINAL_Y_POSITION = 150;
    // The buttons travel from 650 to -200 and the popup from 1000 to 150, which is 850 units each.
    // With equal time and easing they move as one piece.
    static constexpr float BUTTONS_INITIAL_Y_POSITION = 650;
    static constexpr float BUTTONS_FINAL_Y_POSITION = -200;

    void Init();
    void VButtonPress();
    void XButtonPress();
    void Operate(bool value);

private:
    void ClickBlockerSetActive(bool value);
    void AnimateUIElements(bool value);

    engine::Ref<engine::ui::Image> _clickBlocker;
    engine::Ref<engine::Object> _popup;
    engine::Ref<engine::ui::Button> _vButton;
    engine::Ref<engine::ui::Button> _xButton;
};

}  // namespace BackgroundMaker
