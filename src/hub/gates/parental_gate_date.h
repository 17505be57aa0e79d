#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"
#include "shell/windows/parental_gate.h"

namespace ZeluCore {

/// The birth-year gate: a grown-up types a year of four digits on a keypad. A year that makes the typist older
/// than 18 and younger than 120 opens the gate; any other shakes the panel and may be tried again. The window
/// manager creates it once per screen type, inactive, and opens it with `Init`.
class ParentalGateDate : public engine::Extends<ParentalGateDate, ParentalGate> {
public:
    static void Describe(engine::Type<ParentalGateDate>& type);

    static constexpr int kDigits = 4;
    static constexpr int kMinAge = 18;
    static constexpr int kMaxAge = 120;
    static constexpr float kCloseSeconds = 0.3F;
    static constexpr float kShakeSeconds = 0.3F;
    static constexpr const char* kClickSound = "Library_ButtonClick";

    /// Raised when the gate closes: true when it let the grown-up through.
    static inline engine::Event<bool> OnCloseAction;

    void Init(std::function<void()> onRightAnswer, std::function<void()> onWrongAnswer,
              const std::string& context) override;
    void OnBackButton() override { OnTapClose(); }

    void OnTapNumber(int number);
    void OnTapUndo();
    void OnTapClose();

    /// Whether a birth year passes in the given current year; both bounds are excluded.
    static bool IsGrownUpYear(int year, int currentYear);

protected:
    void OnCreated() override;

private:
    void FitToScreen();
    void ClearDigits();
    void OnYearEntered();

    engine::Ref<engine::Object> _window;
    std::vector<engine::Ref<engine::ui::Label>> _dateDigitsTexts;
    std::function<void()> _onRightAnswer;
    std::function<void()> _onWrongAnswer;
    int _currentdigit = 0;
    engine::Vec3 _startScale{1, 1, 1};
    engine::Vec3 _startRotation{};
    bool _isEnteredLastNumber = false;
    std::string _context;
};

}  // namespace ZeluCore
