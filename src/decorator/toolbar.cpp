/*
 * Runs the toolbar's animations and the way its buttons answer one another. In the common case a
 * release hides the pressed button and raises a shared click event; each listening button looks
 * the type up in its own affecting set and, on a match, toggles between shown and hidden. The
 * state flag flips at once while the tweens catch up. The menu's buttons add a slide and a
 * stricter check, and a deselect or a return from a screenshot puts buttons back in their resting
 * state.
 */
#include "decorator/toolbar.h"

#include "decorator/item.h"
#include "decorator/screenshot.h"
#include "decorator/thumbs.h"
#include "decorator/world_interaction.h"
#include "engine/animation/tween.h"
#include "engine/scene/transform.h"
#include "shell/utils/screen.h"

namespace BackgroundMaker {
namespace {

using B = ButtonType;
constexpr float kPressScale = 0.85F;
constexpr float kPressSeconds = 0.5F;
constexpr float kSwell = 1.15F;
constexpr float kSpinTurn = 100;
constexpr float kSpinMore = 200;
constexpr float kMenuSlideSeconds = 0.5F;
constexpr float kMenuHiddenTurn = 300;
constexpr float kRollerSeconds = 0.15F;
constexpr float kCollapseSlide = 165;

engine::RectTransform& Rect(engine::Component& component) {
    return static_cast<engine::RectTransform&>(component.transform());
}

}  // namespace

void AnimatedButtonBase::Describe(engine::Type<AnimatedButtonBase>& type) {
    type.Field("_graphics", &Self::_graphics).Field("_buttonType", &Self::_buttonType);
}

void AnimatedButtonBase::OnCreated() {
    Listen(OnButtonClickAction, [this](ButtonType type) { OnButtonClick(type); });
    Listen(BackgroundMakerWorldInteractionManager::OnDeselectAction, [this] { OnDeselect(); });
    Listen(BackgroundMakerScreenshotManager::OnReturnFromScreenshotAction, [this] { OnDeselect(); });
    // Virtual, and called here rather than in a constructor, so the derived class's set is the one
    // filled in.
    SetAffectingButtonTypes();
}

void AnimatedButtonBase::OnPointerDown(engine::ui::PointerEvent& /*event*/) {
    if (_isInteractable) AnimatePress();
}

void AnimatedButtonBase::OnPointerUp(engine::ui::PointerEvent& /*event*/) {
    if (_isInteractable) AnimateRelease();
}

void AnimatedButtonBase::AnimatePress() {
    engine::Tween(object()).Scale(kPressScale).Over(kPressSeconds).With(engine::Ease::OutQuad);
}

// The button is marked hidden before the click goes out, and listeners run while the spin is still
// playing.
void AnimatedButtonBase::AnimateRelease() {
    engine::StopTweens(object());
    ScaleInOut(false);
    OnAnimateReleaseEnd();
}

// Swells to 1.15 and turns to 100 degrees in 0.2 seconds, then shrinks to 0 and turns on to 300 in
// 1 more: 1.2 seconds in all.
void AnimatedButtonBase::SpinOut() {
    engine::Tween(object()).Scale(kSwell).Over(SCALE_OUT_FIRST_STEP_ANIAMTION_TIME).With(engine::Ease::Linear);
    engine::Ref<engine::Object> self(&object());
    engine::Tween(object())
        .RotateZ(kSpinTurn)
        .Over(SCALE_OUT_FIRST_STEP_ANIAMTION_TIME)
        .With(engine::Ease::Linear)
        .Then([self] {
            if (!self) return;
            engine::Tween(*self).Scale(0.0F).Over(SCALE_OUT_SECOND_STEP_ANIAMTION_TIME);
            engine::Tween(*self).RotateZ(kSpinTurn + kSpinMore).Over(SCALE_OUT_SECOND_STEP_ANIAMTION_TIME);
        });
}

// Hiding blocks presses at once; showing allows them only when the turn ends, 1 second later.
// _isActive flips at the start either way, so a toggle that arrives halfway reverses the
// animation.
void AnimatedButtonBase::ScaleInOut(bool value) {
    engine::StopTweens(object());
    _isActive = value;
    if (value) {
        engine::Tween(object()).Scale(1.0F).Over(SCALE_IN_ANIAMTION_TIME);
        engine::Tween(object()).RotateZ(0).Over(SCALE_IN_ANIAMTION_TIME).Then([this] { _isInteractable = true; });
    } else {
        _isInteractable = false;
        SpinOut();
    }
}

void AnimatedButtonBase::OnButtonClick(ButtonType type) {
    if (_affectingButtonTypes.contains(type)) OnButtonClickInternal();
}

void AnimatedButtonBase::OnDeselect() {
    if (!_isActive) OnButtonClickInternal();
}

void HamburgerMenuAnimatedButtonBase::OnCreated() {
    AnimatedButtonBase::OnCreated();
    Listen(BackgroundMakerItem::OnItemDragAction, [this](bool dragging) { OnItemDragInternal(dragging); });
    auto& rect = Rect(*this);
    // The laid-out x is the shown position, so it must be read before the button moves to its
    // hidden one. Turn 300 and scale 0 match the end of SpinOut, so the first show starts from the
    // same pose as later ones.
    _initialXPosition = rect.anchoredPosition.x;
    rect.anchoredPosition.x = HAMBURGER_MENU_X_POSITION;
    transform().SetLocalEulerAngles({0, 0, kMenuHiddenTurn});
    transform().SetLocalScale({0, 0, 1});
    _isActive = false;
    _isInteractable = false;
}

// The base call comes first because it stops the object's tweens and would cut off a slide started
// before it.
void HamburgerMenuAnimatedButtonBase::ScaleInOut(bool value) {
    AnimatedButtonBase::ScaleInOut(value);
    engine::Tween(object())
        .MoveAnchoredX(value ? _initialXPosition : HAMBURGER_MENU_X_POSITION)
        .Over(kMenuSlideSeconds)
        .With(value ? engine::Ease::OutBack : engine::Ease::InBack);
}

// A matching click toggles, so a hidden button must ignore types such as Edit, which would
// otherwise bring it out; only the menu click may do that.
void HamburgerMenuAnimatedButtonBase::OnButtonClick(ButtonType type) {
    if (type == B::HamburgerMenu || _isActive) AnimatedButtonBase::OnButtonClick(type);
}

// The reverse of the base: these buttons rest hidden, so a deselect puts them away.
void HamburgerMenuAnimatedButtonBase::OnDeselect() {
    if (_isActive) OnButtonClickInternal();
}

void HamburgerMenuAnimatedButtonBase::OnItemDragInternal(bool value) {
    if (value && _isActive) OnDeselect();
}

void BackgroundMakerEditButton::OnCreated() {
    AnimatedButtonBase::OnCreated();
    if (_graphics) _rollerInitialLocalPosition = _graphics->transform().localPosition();
    // Begin and end each toggle: a button hidden before the pull shows during it and hides again
    // after.
    Listen(BackgroundMakerThumb::OnThumbBeginDragAction, [this](BackgroundMakerThumb&) { OnButtonClickInternal(); });
    Listen(BackgroundMakerThumb::OnThumbEndDragAction,
           [this](BackgroundMakerThumb&) { AnimatedButtonBase::OnButtonClickInternal(); });
}

void BackgroundMakerEditButton::SetAffectingButtonTypes() {
    _affectingButtonTypes = {B::Home, B::Story, B::Camera, B::Collapse};
}

// With a roller, the click goes out 0.15 seconds after the release. Presses are off meanwhile, so
// a second release can't raise it twice.
void BackgroundMakerEditButton::AnimateRelease() {
    if (!_graphics) {
        AnimatedButtonBase::AnimateRelease();
        return;
    }
    // The roller rolls down first, then the button spins away.
    _isInteractable = false;
    engine::Tween(*_graphics).MoveLocalY(0).Over(kRollerSeconds).With(engine::Ease::Linear).Then([this] {
        AnimatedButtonBase::AnimateRelease();
    });
}

// The menu click is kept out of the set because it may bring this button back but must not hide
// it.
void BackgroundMakerEditButton::OnButtonClick(ButtonType type) {
    if (_affectingButtonTypes.contains(type) || (type == B::HamburgerMenu && !_isActive)) OnButtonClickInternal();
}

void BackgroundMakerEditButton::OnButtonClickInternal() {
    // Must run before the base call flips _isActive. AnimateRelease left the roller at height 0.
    if (!_isActive && _graphics) _graphics->transform().SetLocalPosition(_rollerInitialLocalPosition);
    AnimatedButtonBase::OnButtonClickInternal();
}

void BackgroundMakerCollapseButton::Describe(engine::Type<BackgroundMakerCollapseButton>& type) {
    type.Field("_connector", &Self::_connector);
}

void BackgroundMakerCollapseButton::OnCreated() {
    AnimatedButtonBase::OnCreated();
    _isInteractable = false;
    _initialLocalXPosition = ZeluCore::Utils::IsWideScreen() ? -485 : -315;
    if (_connector) {
        Rect(*_connector->Get<engine::Transform>()).anchoredPosition.x = _initialLocalXPosition;
        _connector->SetActive(false);
    }
}

void BackgroundMakerCollapseButton::SetAffectingButtonTypes() {
    _affectingButtonTypes = {B::None, B::Edit};
}

// The time is returned even without a connector, so a caller can wait on it either way. On a wide
// screen, showing slides from -485 to -650. The connector is switched on before it slides in and
// off only after it has slid out, so both moves can be seen.
float BackgroundMakerCollapseButton::AnimateInOut(bool value) {
    const float seconds = value ? 0.5F : 0.25F;
    if (!_connector) return seconds;
    if (value) {
        _connector->SetActive(true);
    } else {
        _isInteractable = false;
    }
    engine::Ref<engine::Object> connector = _connector;
    engine::Tween(*_connector)
        .MoveAnchoredX(value ? _initialLocalXPosition - kCollapseSlide : _initialLocalXPosition)
        .Over(seconds)
        .With(value ? engine::Ease::OutExpo : engine::Ease::InExpo)
        .Then([this, value, connector] {
            if (value) {
                _isInteractable = true;
            } else if (connector) {
                connector->SetActive(false);
            }
        });
    return seconds;
}

void BackgroundMakerStoryButton::SetAffectingButtonTypes() {
    _affectingButtonTypes = {B::Edit, B::Home, B::Camera, B::Collapse};
}

void BackgroundMakerHamburgerMenu::OnCreated() {
    AnimatedButtonBase::OnCreated();
    Listen(BackgroundMakerItem::OnItemDragAction, [this](bool dragging) { OnItemDragInternal(dragging); });
}

void BackgroundMakerHamburgerMenu::SetAffectingButtonTypes() {
    _affectingButtonTypes = {B::Edit, B::Collapse, B::Reset};
}

void BackgroundMakerHamburgerMenu::AnimateRelease() {
    ScaleInOut(!_isActive);
    CallOnButtonClickAction();
}

// Inactive here means turned to 90 degrees at full size, not gone, and presses are left as they
// were.
void BackgroundMakerHamburgerMenu::ScaleInOut(bool value) {
    engine::StopTweens(object());
    _isActive = value;
    engine::Tween(object()).Scale(1.0F).Over(SCALE_IN_ANIAMTION_TIME);
    engine::Tween(object()).RotateZ(value ? 0 : 90).Over(SCALE_IN_ANIAMTION_TIME);
}

void BackgroundMakerHamburgerMenu::OnButtonClick(ButtonType type) {
    // Only an inactive menu button answers: Edit, Collapse or Reset sets it upright again, but
    // none of them turns an upright one.
    if (!_isActive) AnimatedButtonBase::OnButtonClick(type);
}

void BackgroundMakerHamburgerMenu::OnItemDragInternal(bool value) {
    // The end of a drag sets the button upright whatever its state before, which fits the menu's
    // buttons: they hid when the drag began.
    _isActive = !value;
    engine::StopTweens(object());
    if (value) {
        SpinOut();
    } else {
        engine::Tween(object()).Scale(1.0F).Over(SCALE_IN_ANIAMTION_TIME);
        engine::Tween(object()).RotateZ(0).Over(SCALE_IN_ANIAMTION_TIME);
    }
}

// HamburgerMenu is the one entry that can show this button. Once it is shown, any entry hides it:
// menu then Home shows and hides it, and a second Home click changes nothing.
void BackgroundMakerCameraButton::SetAffectingButtonTypes() {
    _affectingButtonTypes = {B::Edit, B::Story, B::Home, B::Collapse, B::HamburgerMenu, B::Reset};
}

void BackgroundMakerResetButton::SetAffectingButtonTypes() {
    _affectingButtonTypes = {B::Edit, B::Collapse, B::HamburgerMenu, B::Home, B::Camera};
}

void HomeButton::SetAffectingButtonTypes() {
    _affectingButtonTypes = {B::Edit, B::Story, B::Camera, B::Collapse, B::HamburgerMenu, B::Reset};
}

}  // namespace BackgroundMaker
