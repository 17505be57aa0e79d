/*
 * Declares a component that leaves at a press, and the names of its two directions.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace kitchen {

/// Flies off to one side at the first press, then goes away.
class GoAwayOnPointerDown : public engine::Extends<GoAwayOnPointerDown, engine::Component>,
                            public engine::ui::PointerDownHandler {
public:
    enum class Direction { Left, Right };
    static void Describe(engine::Type<GoAwayOnPointerDown>& type);
    Direction _direction = Direction::Left;
    void OnPointerDown(engine::ui::PointerEvent& event) override;

private:
    // Set at the first press and not cleared, so further presses during the flight start no second
    // tween.
    bool _isClicked = false;
};

// The unnamed parameter only selects this overload by type; a new direction needs its pair here.
constexpr auto EnumNames(GoAwayOnPointerDown::Direction) {
    using D = GoAwayOnPointerDown::Direction;
    return std::to_array<std::pair<std::string_view, D>>({{"Left", D::Left}, {"Right", D::Right}});
}

}  // namespace kitchen
