#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace engine::ui {

class Graphic;

/// How a control shows its state: not at all, by tinting its target graphic, or by swapping its sprite.
enum class Transition { None, ColorTint, SpriteSwap };
constexpr auto EnumNames(Transition) {
    return std::to_array<std::pair<std::string_view, Transition>>(
        {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"SpriteSwap", Transition::SpriteSwap}});
}

/// The tints of a control's states; each is multiplied by `colorMultiplier` and faded to over `fadeDuration`
/// seconds.
struct ColorBlock {
    Color normalColor = kWhite;
    Color highlightedColor{0.96F, 0.96F, 0.96F, 1};
    Color pressedColor{0.78F, 0.78F, 0.78F, 1};
    Color disabledColor{0.78F, 0.78F, 0.78F, 0.5F};
    float colorMultiplier = 1;
    float fadeDuration = 0.1F;

    static void Describe(Type<ColorBlock>& type);
};

/// The sprites a control swaps in by state; an empty one keeps the normal sprite.
struct SpriteState {
    std::shared_ptr<const Sprite> highlightedSprite;
    std::shared_ptr<const Sprite> pressedSprite;
    std::shared_ptr<const Sprite> disabledSprite;

    static void Describe(Type<SpriteState>& type);
};

/// The base of controls that a finger presses: it knows whether it can be used (its own flag and the canvas
/// groups above), whether a finger holds it down, and shows that on its target graphic.
class Selectable : public Extends<Selectable, Component>,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    static void Describe(Type<Selectable>& type);

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    SpriteState spriteState;

    /// Its own flag and every canvas group above it allow use.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    /// A finger went down on it and has not lifted.
    bool IsPressed() const { return pressed_ > 0; }
    State CurrentState() const;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    /// Shows the current state, at once or fading.
    void Refresh(bool instant);

private:
    Graphic* Target() const;

    int pressed_ = 0;
    bool hovered_ = false;
    State shown_ = State::Normal;
    Color tint_from_ = kWhite, tint_to_ = kWhite;
    float fade_left_ = 0, fade_length_ = 0;
    std::shared_ptr<const Sprite> normal_sprite_;
    bool group_interactable_ = true;
};

/// A control that calls `onClick` when tapped: down and up on it without dragging away.
class Button : public Extends<Button, Selectable>, public PointerClickHandler {
public:
    static void Describe(Type<Button>& type);

    BoundEvent onClick;

    void OnPointerClick(PointerEvent& event) override;
    /// Clicks as a tap would, if it can be used.
    void Press();
};

class ToggleGroup;

/// A control that turns on and off when tapped, showing `graphic` while on. In a group, turning one on turns
/// the others off.
class Toggle : public Extends<Toggle, Selectable>, public PointerClickHandler {
public:
    static void Describe(Type<Toggle>& type);

    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    /// The calls written in the scene, made on every change.
    BoundEvent onValueChanged;
    /// Code hears the new value.
    Event<bool> valueChanged;

    bool isOn() const { return is_on_; }
    /// Changes the value and tells the listeners when it changed.
    void SetIsOn(bool value);
    /// Changes the value without telling anyone.
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool is_on_ = false;
};

/// Keeps at most one of its toggles on; with `allowSwitchOff` false a tap can't turn the last one off.
class ToggleGroup : public Extends<ToggleGroup, Component> {
public:
    static void Describe(Type<ToggleGroup>& type);

    bool allowSwitchOff = false;

    /// The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();

    // Toggles join and leave as they are enabled and disabled.
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    void TurnedOn(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
