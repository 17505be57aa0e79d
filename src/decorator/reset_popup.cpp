/*
 * Opens and closes the popup that confirms clearing the room. A click on the Reset button reaches
 * Operate(true) through the shared button event, and both answer buttons end in Operate(false).
 * Operate drives the click blocker and the moving parts together, over the same ANIMATION_TIME.
 * The buttons' interactable flag is the guard: it goes off as closing starts and comes back only
 * when an opening slide has finished.
 */
#include "decorator/reset_popup.h"

#include "decorator/toolbar.h"
#include "engine/animation/tween.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace BackgroundMaker {
namespace {
constexpr float kBlockerAlpha = 0.35F;
}

void BackgroundMakerResetPopupManager::Describe(engine::Type<BackgroundMakerResetPopupManager>& type) {
    type.Field("_clickBlocker", &Self::_clickBlocker)
        .Field("_popup", &Self::_popup)
        .Field("_vButton", &Self::_vButton)
        .Field("_xButton", &Self::_xButton)
        .Method("VButtonPress", &Self::VButtonPress)
        .Method("XButtonPress", &Self::XButtonPress)
        .Method("Operate", &Self::Operate);
}

void BackgroundMakerResetPopupManager::Init() {
    // The event is shared by the animated buttons, so other button types arrive here too and are
    // passed over.
    Listen(AnimatedButtonBase::OnButtonClickAction, [this](ButtonType type) {
        if (type == ButtonType::Reset) Operate(true);
    });
}

void BackgroundMakerResetPopupManager::Operate(bool value) {
    ClickBlockerSetActive(value);
    AnimateUIElements(value);
}

void BackgroundMakerResetPopupManager::ClickBlockerSetActive(bool value) {
    if (!_clickBlocker) return;
    // On opening, clicks are blocked at once, before the fade has begun. On closing, the blocker
    // keeps catching them until the fade ends, so nothing behind the popup can be pressed while it
    // leaves.
    if (value) {
        _clickBlocker->raycastTarget = true;
        OnPopupActiveAction();
    }
    engine::Ref<engine::ui::Image> blocker = _clickBlocker;
    engine::Tween(*_clickBlocker).Fade(value ? kBlockerAlpha : 0.0F).Over(ANIMATION_TIME).Then([blocker, value] {
        if (!value && blocker) blocker->raycastTarget = false;
    });
}

void BackgroundMakerResetPopupManager::AnimateUIElements(bool value) {
    // Switching the buttons off before the slide makes a second press during closing return early,
    // so the reset event is not raised twice.
    if (!value) {
        if (_vButton) _vButton->SetInteractable(false);
        if (_xButton) _xButton->SetInteractable(false);
    }
    const auto ease = value ? engine::Ease::OutBack : engine::Ease::InBack;
    if (_popup) {
        engine::Tween(*_popup)
            .MoveAnchoredY(value ? POPUP_FINAL_Y_POSITION : POPUP_INITIAL_Y_POSITION)
            .Over(ANIMATION_TIME)
            .With(ease);
    }
    const float y = value ? BUTTONS_FINAL_Y_POSITION : BUTTONS_INITIAL_Y_POSITION;
    engine::Ref<engine::ui::Button> v = _vButton, x = _xButton;
    for (const auto& button : {_vButton, _xButton}) {
        if (!button) continue;
        // Whichever button's tween ends first enables both. The references are captured by copy
        // and tested again, since half a second passes before this runs.
        engine::Tween(button->object()).MoveAnchoredY(y).Over(ANIMATION_TIME).With(ease).Then([v, x, value] {
            if (!value) return;
            if (v) v->SetInteractable(true);
            if (x) x->SetInteractable(true);
        });
    }
}

void BackgroundMakerResetPopupManager::VButtonPress() {
    if (_vButton && !_vButton->IsInteractable()) return;
    // The reset is announced before the popup starts to leave, so listeners run while the blocker
    // still catches clicks.
    OnResetSceneAction();
    Operate(false);
}

void BackgroundMakerResetPopupManager::XButtonPress() {
    if (_xButton && !_xButton->IsInteractable()) return;
    Operate(false);
}

}  // namespace BackgroundMaker
