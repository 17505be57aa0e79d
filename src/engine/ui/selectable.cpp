/*
 * Turns pointer events and permission changes into the look and actions of buttons and toggles.
 * Events update a press count and a hover flag, from which one state is derived and shown as a
 * tint or sprite; tint fades are then advanced frame by frame. Permission from canvas groups is
 * polled each update, because nothing here is told when it changes. Toggles join their group while
 * enabled, and the group turns the others off when one goes on, working on copies of its list
 * because listeners may change it.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine::ui {

void ColorBlock::Describe(Type<ColorBlock>& type) {
    type.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void SpriteState::Describe(Type<SpriteState>& type) {
    type.Field("highlightedSprite", &SpriteState::highlightedSprite)
        .Field("pressedSprite", &SpriteState::pressedSprite)
        .Field("disabledSprite", &SpriteState::disabledSprite);
}

void Selectable::Describe(Type<Selectable>& type) {
    type.Field("interactable", &Self::interactable)
        .Field("transition", &Self::transition)
        .Field("targetGraphic", &Self::targetGraphic)
        .Field("colors", &Self::colors)
        .Field("spriteState", &Self::spriteState)
        .Method("SetInteractable", &Self::SetInteractable);
}

bool Selectable::IsInteractable() const {
    return interactable && GroupStateOf(object()).interactable;
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // Forgets held fingers, so that enabling the control again doesn't show it as pressed. Their
    // later release finds a count of zero and is ignored.
    if (!value) pressed_ = 0;
    Refresh(false);
}

Selectable::State Selectable::CurrentState() const {
    // The order ranks the states: a hovered control held down counts as pressed, and one that
    // can't be used is disabled whatever the pointer does.
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::Target() const {
    if (Graphic* graphic = targetGraphic.Get()) return graphic;
    return nullptr;
}

void Selectable::OnCreated() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(object().Get<Graphic>());
    // Taken once, as the sprite to return to. A sprite given to the image later is not picked up,
    // and a sprite swap or OnDisabled puts this one back.
    if (const auto* image = dynamic_cast<const Image*>(Target())) normal_sprite_ = image->sprite;
}

void Selectable::OnEnabled() {
    // Sets the baseline for the comparison in OnUpdate, so the first frame doesn't see a change
    // and start a fade.
    group_interactable_ = IsInteractable();
    Refresh(true);
}

void Selectable::OnDisabled() {
    // A control disabled under a finger may not get the matching up or exit, so both are cleared
    // here.
    pressed_ = 0;
    hovered_ = false;
    if (Graphic* graphic = Target()) graphic->SetTint(kWhite);
    if (auto* image = dynamic_cast<Image*>(Target()); image && transition == Transition::SpriteSwap) {
        image->sprite = normal_sprite_;
    }
}

void Selectable::OnUpdate() {
    // Canvas groups above may have changed what is allowed.
    if (const bool allowed = IsInteractable(); allowed != group_interactable_) {
        group_interactable_ = allowed;
        if (!allowed) pressed_ = 0;
        Refresh(false);
    }
    if (fade_left_ <= 0) return;
    // Stopping at exactly zero makes the last step use t = 1 and land on the target tint. With a
    // length of 0.1 and 0.025 left, t is 0.75.
    fade_left_ = std::max(0.0F, fade_left_ - World::Current().deltaTime());
    if (Graphic* graphic = Target()) {
        const float t = fade_length_ > 0 ? 1 - fade_left_ / fade_length_ : 1;
        graphic->SetTint(Lerp(tint_from_, tint_to_, t));
    }
}

void Selectable::Refresh(bool instant) {
    const State state = CurrentState();
    shown_ = state;
    Graphic* graphic = Target();
    if (!graphic) return;
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            Color to = colors.normalColor;
            if (state == State::Highlighted) to = colors.highlightedColor;
            if (state == State::Pressed) to = colors.pressedColor;
            if (state == State::Disabled) to = colors.disabledColor;
            to = to * colors.colorMultiplier;
            // Starts from the tint now on screen, so a state change in the middle of a fade
            // carries on without a jump.
            tint_from_ = graphic->tint();
            tint_to_ = to;
            fade_length_ = instant ? 0 : colors.fadeDuration;
            fade_left_ = fade_length_;
            // With no time to fade, OnUpdate would return before touching the tint, so it has to
            // be set here.
            if (fade_left_ <= 0) graphic->SetTint(to);
            break;
        }
        case Transition::SpriteSwap: {
            auto* image = dynamic_cast<Image*>(graphic);
            if (!image) break;
            // The normal sprite is the fallback for a state whose own sprite is empty.
            std::shared_ptr<const Sprite> sprite = normal_sprite_;
            if (state == State::Highlighted && spriteState.highlightedSprite) sprite = spriteState.highlightedSprite;
            if (state == State::Pressed && spriteState.pressedSprite) sprite = spriteState.pressedSprite;
            if (state == State::Disabled && spriteState.disabledSprite) sprite = spriteState.disabledSprite;
            if (image->sprite != sprite) {
                image->sprite = sprite;
                World::Current().SetDirty();
            }
            break;
        }
    }
}

void Selectable::OnPointerDown(PointerEvent& /*event*/) {
    if (!IsInteractable()) return;
    // A count rather than a flag: with two fingers down, lifting one leaves 1 and the control
    // stays pressed until the second lifts.
    ++pressed_;
    Refresh(false);
}

void Selectable::OnPointerUp(PointerEvent& /*event*/) {
    // The press may have been refused, or cleared when the control was turned off; the count must
    // not drop below zero.
    if (pressed_ == 0) return;
    --pressed_;
    Refresh(false);
}

void Selectable::OnPointerEnter(PointerEvent& /*event*/) {
    // Noted even while the control can't be used, so it shows as highlighted at once if it is
    // allowed again under the pointer.
    hovered_ = true;
    Refresh(false);
}

void Selectable::OnPointerExit(PointerEvent& /*event*/) {
    hovered_ = false;
    Refresh(false);
}

void Button::Describe(Type<Button>& type) {
    type.Field("onClick", &Self::onClick).Method("Press", &Self::Press);
}

void Button::OnPointerClick(PointerEvent& /*event*/) {
    Press();
}

void Button::Press() {
    // Checked here and not in the click handler, because Press is also described as a callable
    // method and can be reached without a tap.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Toggle::Describe(Type<Toggle>& type) {
    // Bound to the member itself and not to Set, so a value written this way tells no listener and
    // leaves the graphic alone. OnCreated brings the graphic into line.
    type.Field("isOn", &Self::is_on_)
        .Field("graphic", &Self::graphic)
        .Field("group", &Self::group)
        .Field("onValueChanged", &Self::onValueChanged)
        .Method("SetIsOn", &Self::SetIsOn);
}

void Toggle::OnCreated() {
    Super::OnCreated();
    ShowGraphic();
}

void Toggle::OnEnabled() {
    Super::OnEnabled();
    // Joining can turn this toggle off without notice, when another in the group is already on.
    if (ToggleGroup* joined = group.Get()) joined->Join(*this);
}

void Toggle::OnDisabled() {
    Super::OnDisabled();
    if (ToggleGroup* joined = group.Get()) joined->Leave(*this);
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::OnPointerClick(PointerEvent& /*event*/) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* joined = group.Get();
    // In a group that must keep one on, the one that is on stays on.
    if (is_on_ && joined && !joined->allowSwitchOff) return;
    SetIsOn(!is_on_);
}

void Toggle::Set(bool value, bool notify) {
    if (value == is_on_) return;
    is_on_ = value;
    // `is_on_` is already set, and the others are turned off before this toggle's own listeners
    // run, so those find the group settled. `notify` covers this toggle alone: the others go off
    // through SetIsOn and do tell their listeners. A disabled toggle skips this step and is sorted
    // out when it joins.
    if (ToggleGroup* joined = group.Get(); joined && value && IsActiveAndEnabled()) joined->TurnedOn(*this);
    ShowGraphic();
    if (!notify) return;
    onValueChanged.Invoke();
    valueChanged(value);
}

void Toggle::ShowGraphic() {
    if (Graphic* shown = graphic.Get(); shown && shown->enabled() != is_on_) shown->SetEnabled(is_on_);
}

void ToggleGroup::Describe(Type<ToggleGroup>& type) {
    type.Field("allowSwitchOff", &Self::allowSwitchOff).Method("SetAllTogglesOff", &Self::SetAllTogglesOff);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& toggle : toggles_) {
        if (toggle && toggle->isOn()) return toggle.Get();
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    // SetIsOn runs listeners, which may enable or disable toggles and so change `toggles_` during
    // the loop; the copy keeps the iteration valid.
    for (const auto& toggle : std::vector(toggles_)) {
        if (toggle) toggle->SetIsOn(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::Join(Toggle& toggle) {
    // Drops references whose toggle is gone, then adds this one only if it isn't listed, so
    // joining twice is harmless.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; })) {
        toggles_.emplace_back(&toggle);
    }
    // A group joined by two toggles that are on keeps the first.
    if (toggle.isOn() && ActiveToggle() != &toggle) toggle.SetIsOnWithoutNotify(false);
}

void ToggleGroup::Leave(Toggle& toggle) {
    // Nothing takes the place of a toggle that leaves while on, so the group may then have none
    // on.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
    for (const auto& other : std::vector(toggles_)) {
        // Turning a toggle off never calls back into TurnedOn, so this doesn't recurse.
        if (other && other.Get() != &toggle) other->SetIsOn(false);
    }
}

}  // namespace engine::ui
