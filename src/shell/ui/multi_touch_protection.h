#pragma once

namespace ZeluCore {

/// A gate for inputs that must not arrive together from several fingers: one input a frame across the whole app,
/// and up to three toggle inputs a frame. The two share the frame of the last input admitted.
class MultiTouchProtection {
public:
    static constexpr int kTogglesPerFrame = 3;

    /// True for the first call in a frame, false for the others.
    static bool TryReceiveInput();
    /// True for the first three toggle inputs in a frame.
    static bool TryReceiveUIToggleInput();

private:
    static inline long _lastFrameInput = -1;
    static inline int _lastFrameToggleInputCounter = 0;
};

}  // namespace ZeluCore
