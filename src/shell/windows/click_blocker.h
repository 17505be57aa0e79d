#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas.h"

namespace ZeluCore {

/// A cover over the whole screen that takes every touch while the app waits for something, with a spinning
/// indicator. It can block at once and show itself only later, so that a short wait shows nothing.
class ClickBlocker : public engine::Extends<ClickBlocker, engine::Component> {
public:
    static void Describe(engine::Type<ClickBlocker>& type);

    /// Blocks input from now on; visible at once, or after `visibleAfterDuration` seconds when that is above 0.
    void Show(float visibleAfterDuration);
    void Hide();

private:
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::RoutineHandle _routine;
};

/// The blocker's spinner: turns clockwise at a steady pace while it is shown.
class ClickBlockerLoadingCircle : public engine::Extends<ClickBlockerLoadingCircle, engine::Component> {
public:
    static void Describe(engine::Type<ClickBlockerLoadingCircle>& type);

    /// Degrees per second about the screen axis; negative turns clockwise.
    static constexpr float kDegreesPerSecond = -100;

protected:
    void OnEnabled() override;
    void OnUpdate() override;
};

}  // namespace ZeluCore
