#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace kitchen {

/// The sauce ladle: held, it trails the finger; dipped into the pot it fills, held over the dough it pours, and
/// each pour adds the next part of the sauce. Its clip "ladle" plays the dip forwards and the pour backwards.
class Ladle : public engine::Extends<Ladle, engine::Component>,
              public engine::ui::PointerDownHandler,
              public engine::ui::PointerUpHandler,
              public engine::ui::DragHandler,
              public engine::physics::TriggerListener {
public:
    static void Describe(engine::Type<Ladle>& type);

    /// The sauce inside the ladle, hidden until the first dip.
    engine::Ref<engine::ui::Image> souce;
    bool isEnabled = true;

    bool isDoingAnimation() const { return isDoingAnimation_; }

    void AnimateSouce(bool fromStart);
    void SetSuaceFrame(int index);

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnOverlapBegin(engine::physics::Collider2D& other) override;

protected:
    void OnUpdate() override;

private:
    float ClipLength() const;
    void Tilt(bool on, bool bySpeed = false);

    engine::Vec2 finger_{};
    bool isTouched_ = false;
    bool isFillSouce_ = false;
    bool isDoingAnimation_ = false;
};

}  // namespace kitchen
