#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace kitchen {

/// Grows its object (and, when asked, its distance from its anchors) on wide and very wide screens.
class WideScreenScaler : public engine::Extends<WideScreenScaler, engine::Component> {
public:
    static void Describe(engine::Type<WideScreenScaler>& type);
    float scaleWide = 1.06F;
    float scaleVaryWide = 1.19F;
    bool changeAnchoredPosition = true;

protected:
    void OnCreated() override;
};

/// Plays a clip when a finger goes down on its object.
class ClickSound : public engine::Extends<ClickSound, engine::Component>, public engine::ui::PointerDownHandler {
public:
    static void Describe(engine::Type<ClickSound>& type);
    std::string clipName;
    float volume = 1;
    void OnPointerDown(engine::ui::PointerEvent& event) override;
};

/// Plays a clip when a scene event calls `Play`.
class PlaySound : public engine::Extends<PlaySound, engine::Component> {
public:
    static void Describe(engine::Type<PlaySound>& type);
    std::string clipName;
    float volume = 1;
    void Play();
};

/// Flies off to one side at the first press, then goes away.
class GoAwayOnPointerDown : public engine::Extends<GoAwayOnPointerDown, engine::Component>,
                            public engine::ui::PointerDownHandler {
public:
    enum class Direction { Left, Right };
    static void Describe(engine::Type<GoAwayOnPointerDown>& type);
    Direction _direction = Direction::Left;
    void OnPointerDown(engine::ui::PointerEvent& event) override;

private:
    bool _isClicked = false;
};

constexpr auto EnumNames(GoAwayOnPointerDown::Direction) {
    using D = GoAwayOnPointerDown::Direction;
    return std::to_array<std::pair<std::string_view, D>>({{"Left", D::Left}, {"Right", D::Right}});
}

void RegisterFitters();

}  // namespace kitchen
