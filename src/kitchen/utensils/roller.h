#pragma once

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "kitchen/ingredients/bowl_items.h"

namespace kitchen {

/// The rolling pin: held, it follows the finger up and down within the middle of the screen and reports how
/// fast it moves (`DrugSpeed`, positive when it moves up), which the dough reads while the two overlap. It turns
/// through its frames as it rolls.
class Roller : public engine::Extends<Roller, engine::Component>,
               public engine::ui::PointerDownHandler,
               public engine::ui::PointerUpHandler,
               public engine::ui::DragHandler {
public:
    static void Describe(engine::Type<Roller>& type);

    /// The area whose height bounds the pin's travel: 0.65 of it, about the middle.
    engine::Ref<engine::RectTransform> screen;
    /// The pin's turning pictures, stepped as it rolls; its first image shows them.
    SpriteList frames;
    bool interactable = true;

    float DrugSpeed() const { return drugSpeed_; }
    bool pressed() const { return pressed_; }
    void SetInteractable(bool value);

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    /// Where the finger is now; the pin follows it each frame.
    void OnDrag(engine::ui::PointerEvent& event) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetRollSpeed(float speed);

    engine::Vec3 lastLocalPosition_{};
    float timeCount_ = 0;
    float drugSpeed_ = 0;
    float rollSpeed_ = 0;
    float turn_ = 0;
    engine::Vec2 finger_{};
    bool pressed_ = false;
};

}  // namespace kitchen
