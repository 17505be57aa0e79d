#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"
#include "shell/windows/parental_gate.h"

namespace ZeluCore {

class WindowWithCat;

/// The multiplication gate: "3x4=" with three answers to choose from, one try per opening. It guards store pages
/// and rating. The window manager creates it on first use and opens it with `Init`.
class ParentalGateMath : public engine::Extends<ParentalGateMath, ParentalGate> {
public:
    static void Describe(engine::Type<ParentalGateMath>& type);

    static constexpr const char* DRILL_FORMAT = "{0}x{1}=";
    static constexpr int kMinFactor = 2;
    static constexpr int kMaxFactor = 5;
    static constexpr int kMinWrongAnswer = 1;
    static constexpr int kMaxWrongAnswer = 25;
    /// The answer index of the back key: no answer, which fails.
    static constexpr int kNoAnswer = -1;

    /// Raised when the gate closes: true when it let the grown-up through.
    static inline engine::Event<bool> OnCloseAction;

    void Init(std::function<void()> onRightAnswer, std::function<void()> onWrongAnswer,
              const std::string& context) override;
    void OnBackButton() override { Hide(kNoAnswer); }

    /// An answer button, by its index.
    void Hide(int buttonIndex);
    void OnCloseButtonClick();

protected:
    void OnCreated() override;

private:
    void Close(bool passed, bool reportClosed);

    engine::Ref<WindowWithCat> _windowWithCat;
    engine::Ref<engine::ui::Label> drill;
    std::vector<engine::Ref<engine::ui::Label>> answersTexts;
    std::function<void()> _onRightAnswer;
    std::function<void()> _onWrongAnswer;
    int _correctAnswerIndex = 0;
    std::string _context;
};

}  // namespace ZeluCore
