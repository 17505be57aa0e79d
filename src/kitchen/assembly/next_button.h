#pragma once

#include <memory>
#include <string>

#include "engine/graphics/sprite.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace kitchen {

/// The assembly scene's round button in the corner that skips a stage, turns the toppings page and bakes. The
/// scene drives it by triggers: "Disappear" hides it, and "SkipAppear", "NextAppear" and "BakeAppear" bring it
/// back with the skip, next or bake face. It rests hidden in the state "skip_disappear" and can't be pressed from
/// the instant it is told to disappear until it is told to appear again, so that no stage ends twice. It starts
/// shown with the skip face (the rolling can be skipped at once).
class NextButton : public engine::Extends<NextButton, engine::Component>,
                   public engine::ui::PointerDownHandler,
                   public engine::ui::PointerUpHandler,
                   public engine::ui::PointerClickHandler {
public:
    static void Describe(engine::Type<NextButton>& type);

    static constexpr const char* kHidden = "skip_disappear";

    /// The faces, each at rest and pressed.
    std::shared_ptr<const engine::Sprite> skipSprite, skipPressedSprite;
    std::shared_ptr<const engine::Sprite> nextSprite, nextPressedSprite;
    std::shared_ptr<const engine::Sprite> bakeSprite, bakePressedSprite;
    /// What a press does.
    engine::BoundEvent onClick;

    void SetTrigger(const std::string& trigger);
    /// Whether it is in the named state now: "skip_disappear", "skip", "next" or "bake".
    bool IsInState(const std::string& state) const { return state_ == state; }
    const std::string& state() const { return state_; }

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnPointerClick(engine::ui::PointerEvent& event) override;

protected:
    void OnCreated() override;

private:
    void Appear(const std::string& state);
    void ShowFace(bool pressed);

    engine::Ref<engine::ui::Image> image_;
    std::string state_ = "skip";
};

}  // namespace kitchen
