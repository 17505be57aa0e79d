#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ZeluCore {

class BottomCat;

/// A window's body with the mascot at its foot: it pops open and shrinks away with a bounce while the cat jumps
/// in and out. Its owner calls `Init` once, when the window is made.
class WindowWithCat : public engine::Extends<WindowWithCat, engine::Component> {
public:
    static void Describe(engine::Type<WindowWithCat>& type);

    static constexpr float kTweenSeconds = 0.5F;

    /// Fits the body to the screen type, when asked to, and remembers its scale as the open one.
    void Init();
    void FitToScreen();
    void PlayOpenAnimation();
    void PlayCloseAnimation(std::function<void()> onFinish);
    bool IsTweenInProgress() const { return _isTweenInProgress; }

private:
    engine::Ref<engine::Object> _window;
    engine::Ref<BottomCat> _bottomCat;
    bool _fitToScreen = true;
    engine::Vec3 _startScale{1, 1, 1};
    bool _isTweenInProgress = false;
};

}  // namespace ZeluCore
