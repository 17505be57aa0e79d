/*
 * Declares the toolbar's buttons as one base class with overridable steps and a few thin
 * variations. Pointer events lead to AnimatePress and AnimateRelease, the release leads to a click
 * event shared by the buttons, and OnButtonClick turns that click into ScaleInOut on those it
 * affects. Derived classes supply the set of types they answer and replace the steps that differ.
 * An override of OnCreated has to call the base one, which subscribes to the events and fills the
 * set.
 */
#pragma once

#include <set>
#include <string_view>
#include <utility>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace engine::ui {
class Image;
}

namespace BackgroundMaker {

enum class ButtonType {
    None = 0,
    Back = 1,
    Camera = 2,
    Collapse = 3,
    Edit = 4,
    Home = 5,
    Story = 6,
    V = 7,
    HamburgerMenu = 8,
    Reset = 9
};
// The argument only picks the overload; its value isn't read. A new enumerator needs its own pair
// here, and since the array size is deduced, a forgotten one still compiles.
constexpr auto EnumNames(ButtonType) {
    using B = ButtonType;
    return std::to_array<std::pair<std::string_view, B>>({{"None", B::None},
                                                          {"Back", B::Back},
                                                          {"Camera", B::Camera},
                                                          {"Collapse", B::Collapse},
                                                          {"Edit", B::Edit},
                                                          {"Home", B::Home},
                                                          {"Story", B::Story},
                                                          {"V", B::V},
                                                          {"HamburgerMenu", B::HamburgerMenu},
                                                          {"Reset", B::Reset}});
}

/// A toolbar button: a press squeezes it, the release spins it away and raises the click, and the clicks of the
/// buttons in its affecting set show or hide it.
class AnimatedButtonBase : public engine::Extends<AnimatedButtonBase, engine::Component>,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::PointerUpHandler {
public:
    static void Describe(engine::Type<AnimatedButtonBase>& type);

    // Static, so one event serves every button. It carries the type alone, so listeners can't tell
    // apart two buttons of the same type.
    inline static engine::Event<ButtonType> OnButtonClickAction;

    static constexpr float SCALE_IN_ANIAMTION_TIME = 1.0F;
    static constexpr float SCALE_OUT_FIRST_STEP_ANIAMTION_TIME = 0.2F;
    static constexpr float SCALE_OUT_SECOND_STEP_ANIAMTION_TIME = 1.0F;

    bool IsInteractable() const { return _isInteractable; }
    ButtonType Type() const { return _buttonType; }

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;

protected:
    void OnCreated() override;
    // Called from OnCreated. It must fill _affectingButtonTypes, since with an empty set the base
    // OnButtonClick ignores every click.
    virtual void SetAffectingButtonTypes() = 0;
    virtual void AnimatePress();
    virtual void AnimateRelease();
    virtual void ScaleInOut(bool value);
    virtual void OnAnimateReleaseEnd() { CallOnButtonClickAction(); }
    virtual void CallOnButtonClickAction() { OnButtonClickAction(_buttonType); }
    virtual void OnButtonClick(ButtonType type);
    // A toggle, so the same type of click hides a shown button and shows a hidden one.
    virtual void OnButtonClickInternal() { ScaleInOut(!_isActive); }
    virtual void OnDeselect();
    /// The spin away: a small swell and turn, then down to nothing.
    void SpinOut();

    engine::Ref<engine::Object> _graphics;
    ButtonType _buttonType = ButtonType::None;
    // Whether presses count. It lags behind _isActive while a button comes in: active from the
    // start, interactable 1 second later.
    bool _isInteractable = true;
    bool _isActive = true;
    std::set<ButtonType> _affectingButtonTypes;
};

/// The buttons of the hamburger menu slide out of the menu's place as they show.
class HamburgerMenuAnimatedButtonBase : public engine::Extends<HamburgerMenuAnimatedButtonBase, AnimatedButtonBase> {
public:
    static void Describe(engine::Type<HamburgerMenuAnimatedButtonBase>& /*type*/) {}
    // Anchored x where these buttons wait while hidden; showing slides them from here to
    // _initialXPosition.
    static constexpr float HAMBURGER_MENU_X_POSITION = 90.5F;

protected:
    void OnCreated() override;
    void ScaleInOut(bool value) override;
    void OnButtonClick(ButtonType type) override;
    void OnDeselect() override;
    // Acts only on the start of a drag, by hiding a shown button; the end doesn't bring it back.
    void OnItemDragInternal(bool value);

    float _initialXPosition = 0;
};

class BackgroundMakerEditButton : public engine::Extends<BackgroundMakerEditButton, AnimatedButtonBase> {
public:
    static void Describe(engine::Type<BackgroundMakerEditButton>& /*type*/) {}

protected:
    void OnCreated() override;
    void SetAffectingButtonTypes() override;
    // No squeeze on press; the roller's move on release is the feedback instead.
    void AnimatePress() override {}
    void AnimateRelease() override;
    void OnButtonClick(ButtonType type) override;
    void OnButtonClickInternal() override;

private:
    engine::Vec3 _rollerInitialLocalPosition{};
};

// Shown and hidden by AnimateInOut alone, which moves the connector. The click and deselect
// reactions are emptied so the base toggle can't spin this button away.
class BackgroundMakerCollapseButton : public engine::Extends<BackgroundMakerCollapseButton, AnimatedButtonBase> {
public:
    static void Describe(engine::Type<BackgroundMakerCollapseButton>& type);
    /// Slides the button in beside the bar (true) or away; returns how long that takes.
    float AnimateInOut(bool value);

protected:
    void OnCreated() override;
    void SetAffectingButtonTypes() override;
    void AnimatePress() override {}
    // Raises the click at once and leaves the button in place and interactable;
    // AnimateInOut(false) is what ends that.
    void AnimateRelease() override { OnAnimateReleaseEnd(); }
    void OnButtonClickInternal() override {}
    void OnDeselect() override {}

private:
    engine::Ref<engine::Object> _connector;
    // The connector's x while hidden: -485 on a wide screen, otherwise -315. Shown, it sits 165
    // further left, at -650 or -480.
    float _initialLocalXPosition = 0;
};

class BackgroundMakerStoryButton : public engine::Extends<BackgroundMakerStoryButton, AnimatedButtonBase> {
public:
    static void Describe(engine::Type<BackgroundMakerStoryButton>& /*type*/) {}

protected:
    void SetAffectingButtonTypes() override;
};

// Here _isActive means upright. It is false while the button is turned to 90 degrees with the menu
// out, and also while it is spun away during an item drag.
class BackgroundMakerHamburgerMenu : public engine::Extends<BackgroundMakerHamburgerMenu, AnimatedButtonBase> {
public:
    static void Describe(engine::Type<BackgroundMakerHamburgerMenu>& /*type*/) {}

protected:
    void OnCreated() override;
    void SetAffectingButtonTypes() override;
    void AnimateRelease() override;
    void ScaleInOut(bool value) override;
    void OnButtonClick(ButtonType type) override;
    void OnItemDragInternal(bool value);
};

class BackgroundMakerCameraButton
    : public engine::Extends<BackgroundMakerCameraButton, HamburgerMenuAnimatedButtonBase> {
public:
    static void Describe(engine::Type<BackgroundMakerCameraButton>& /*type*/) {}

protected:
    void SetAffectingButtonTypes() override;
};

class BackgroundMakerResetButton : public engine::Extends<BackgroundMakerResetButton, HamburgerMenuAnimatedButtonBase> {
public:
    static void Describe(engine::Type<BackgroundMakerResetButton>& /*type*/) {}

protected:
    void SetAffectingButtonTypes() override;
};

// Starts hidden like the other menu buttons and takes its behaviour from their base; only the set
// is its own.
class HomeButton : public engine::Extends<HomeButton, HamburgerMenuAnimatedButtonBase> {
public:
    static void Describe(engine::Type<HomeButton>& /*type*/) {}

protected:
    void SetAffectingButtonTypes() override;
};

}  // namespace BackgroundMaker
