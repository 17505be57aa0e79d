#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/selectable.h"

namespace ZeluCore::AF::ActionBar {

/// The game's big play button on the home screen. It breathes while idle, squashes while pressed, and a click
/// raises `OnButtonClick` once per showing: the home screen then moves on. It shows its built-in picture.
/// Needs the engine's button on the same object.
class GameHomePlayButton : public engine::Extends<GameHomePlayButton, engine::Component>,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::PointerUpHandler {
public:
    static void Describe(engine::Type<GameHomePlayButton>& type);

    /// Raised by the first click after each `Show`.
    static inline engine::Event<> OnButtonClick;

    static constexpr const char* kBuiltInPicture = "ZeluHome/GameHomePlayButton";
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kPressed = "pressed_on";

    /// The picture that shows the button.
    engine::Ref<engine::ui::Image> image;
    /// Its face pushed in, shown while pressed.
    std::shared_ptr<const engine::Sprite> pressedSprite;

    void SetVisible(bool visible);
    /// Re-arms the click, puts the picture on, shows the button and starts it idling.
    void Show();
    void Hide();
    void SetImage();

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;

    /// The animation playing: "idle" or "pressed_on".
    const std::string& animation() const { return animation_; }
    bool didClick() const { return didClick_; }

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    void OnClick();
    void SetAnimation(const std::string& name);

    bool didClick_ = false;
    std::string animation_;
    std::shared_ptr<const engine::Sprite> picture_;
};

/// Registers the hub's components.
void RegisterTypes();

}  // namespace ZeluCore::AF::ActionBar
