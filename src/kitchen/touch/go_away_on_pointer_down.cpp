/*
 * Slides the pressed object 1000 units sideways from where it stands and destroys it when the 0.3
 * s tween ends.
 */
#include "kitchen/touch/go_away_on_pointer_down.h"

#include "engine/animation/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace kitchen {

void GoAwayOnPointerDown::Describe(engine::Type<GoAwayOnPointerDown>& type) {
    type.Field("_direction", &Self::_direction);
}

void GoAwayOnPointerDown::OnPointerDown(engine::ui::PointerEvent& /*event*/) {
    if (_isClicked) return;
    _isClicked = true;
    constexpr float kDistance = 1000;
    const float by = _direction == Direction::Right ? kDistance : -kDistance;
    // The callback tests a `Ref`, as the object may be destroyed by something else during the
    // flight.
    engine::Ref<engine::Object> self = &object();
    engine::Tween(object()).MoveLocalX(by).Relative().Over(0.3F).With(engine::Ease::InBack).Then([self] {
        if (self) engine::Destroy(*self);
    });
}

}  // namespace kitchen
