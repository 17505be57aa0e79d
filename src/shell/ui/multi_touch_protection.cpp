/*
 * Admits or refuses an input by comparing the current frame number with that of the last admitted
 * input, held in static state.
 */
#include "shell/ui/multi_touch_protection.h"

#include "engine/scene/world.h"

namespace ZeluCore {

bool MultiTouchProtection::TryReceiveInput() {
    const long frame = engine::World::Current().frame();
    if (frame == _lastFrameInput) return false;
    _lastFrameInput = frame;
    return true;
}

bool MultiTouchProtection::TryReceiveUIToggleInput() {
    const long frame = engine::World::Current().frame();
    ++_lastFrameToggleInputCounter;
    if (frame != _lastFrameInput) {
        // When a toggle opens the frame, the counter runs 0, 1, 2 for the admitted ones; a fourth
        // makes it 3 and is refused.
        _lastFrameToggleInputCounter = 0;
    } else if (_lastFrameToggleInputCounter > kTogglesPerFrame - 1) {
        return false;
    }
    _lastFrameInput = frame;
    return true;
}

}  // namespace ZeluCore
