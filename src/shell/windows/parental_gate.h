#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace ZeluCore {

/// What the window manager asks of a parental gate, the root component of a gate's template. The gates themselves
/// belong to the grown-ups' area, which implements this.
class ParentalGate : public engine::Extends<ParentalGate, engine::Component> {
public:
    /// Opens the gate for one try or several; the gate itself decides what a right answer is and calls the actions.
    /// `context` names, for the statistics, what the gate guards.
    virtual void Init(std::function<void()> onRightAnswer, std::function<void()> onWrongAnswer,
                      const std::string& context) = 0;
    /// The back key while the gate is the top-most pop-up.
    virtual void OnBackButton() = 0;
};

}  // namespace ZeluCore
