/*
 * Runs a keypad gate that asks for a birth year. `Init` resets the panel and empties the boxes,
 * each tap writes one digit into the next box, and the fourth digit has the boxes read back as a
 * year and tested. `_isEnteredLastNumber` is the lock shared by the tap handlers: it is set while
 * an answer or a close plays out, and released by `Init` or after the shake of a wrong year.
 */
#include "hub/gates/parental_gate_date.h"

#include <charconv>
#include <ctime>

#include "cloud/analytics/events.h"
#include "engine/animation/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shell/utils/screen.h"
#include "shell/utils/text.h"
#include "shell/windows/window.h"
#include "shell/windows/window_manager.h"

namespace ZeluCore {
namespace {

// `GetTimeNow` is divided by 1000 to get the whole seconds that `time_t` holds; `tm_year` counts
// from 1900, so 125 gives 2025.
int CurrentLocalYear() {
    const auto now = static_cast<std::time_t>(Utils::GetTimeNow() / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

struct PanelFit {
    float scale;
    engine::Vec2 position;
};

}  // namespace

void ParentalGateDate::Describe(engine::Type<ParentalGateDate>& type) {
    type.Field("_window", &Self::_window)
        .Field("_dateDigitsTexts", &Self::_dateDigitsTexts)
        .Method("OnTapNumber", &Self::OnTapNumber)
        .Method("OnTapUndo", &Self::OnTapUndo)
        .Method("OnTapClose", &Self::OnTapClose);
}

// With 2025 as the current year the bounds are 1905 and 2007, so 1906 to 2006 pass. Only years are
// compared, so someone born in 2007 is refused even after an 18th birthday.
bool ParentalGateDate::IsGrownUpYear(int year, int currentYear) {
    return currentYear - kMaxAge < year && year < currentYear - kMinAge;
}

void ParentalGateDate::OnCreated() {
    // The fit comes first so that the scale saved below is the fitted one, which `Init` restores
    // on every opening.
    FitToScreen();
    if (!_window) return;
    _startScale = _window->transform().localScale();
    _startRotation = _window->transform().localEulerAngles();
}

void ParentalGateDate::FitToScreen() {
    if (!_window) return;
    std::optional<PanelFit> fit;
    switch (Utils::GetScreenType()) {
        case ScreenType::LandscapeTablet:
            fit = PanelFit{0.608F, {0, -11}};
            break;
        case ScreenType::Wide:
            fit = PanelFit{0.845F, {0, -15.5F}};
            break;
        case ScreenType::PortraitTablet:
            fit = PanelFit{0.6F, {-14, 24}};
            break;
        case ScreenType::Tall:
            fit = PanelFit{0.9F, {0, -20}};
            break;
        case ScreenType::VeryWide:
        case ScreenType::VeryTall:
            break;
    }
    if (!fit) return;
    engine::Transform& panel = _window->transform();
    panel.SetLocalScale(engine::Vec3(fit->scale, fit->scale, fit->scale));
    panel.SetLocalPosition(fit->position);
}

void ParentalGateDate::Init(std::function<void()> onRightAnswer, std::function<void()> onWrongAnswer,
                            const std::string& context) {
    _context = context;
    _onRightAnswer = std::move(onRightAnswer);
    _onWrongAnswer = std::move(onWrongAnswer);
    _isEnteredLastNumber = false;
    if (_window) {
        // A close leaves the panel scaled to zero in x and y, and a tween still running would go
        // on changing it, so tweens stop before the saved pose is put back.
        engine::StopTweens(*_window);
        _window->transform().SetLocalScale(_startScale);
        _window->transform().SetLocalEulerAngles(_startRotation);
    }
    ClearDigits();
    Analytics::EventDataFactory::CreateParentalGateOpened(Analytics::ParentalGateType::Date, _context);
    object().SetActive(true);
}

void ParentalGateDate::ClearDigits() {
    for (const auto& box : _dateDigitsTexts) {
        if (box) box->SetText("");
    }
    _currentdigit = 0;
}

void ParentalGateDate::OnTapNumber(int number) {
    if (_isEnteredLastNumber) return;
    PlayWindowLayerSound(kClickSound);
    if (_currentdigit >= static_cast<int>(_dateDigitsTexts.size())) return;
    if (const auto& box = _dateDigitsTexts[static_cast<std::size_t>(_currentdigit)]) {
        box->SetText(std::to_string(number));
    }
    ++_currentdigit;
    if (_currentdigit < kDigits) return;
    _isEnteredLastNumber = true;
    OnYearEntered();
}

void ParentalGateDate::OnYearEntered() {
    std::string typed;
    for (const auto& box : _dateDigitsTexts) {
        if (box) typed += box->text;
    }
    int year = 0;
    // `from_chars` reports an error on empty text and stops at the first character that does not
    // fit, so the year counts only when the whole text was used: "1985" reads as 1985, "19x5" is
    // refused.
    const auto [end, failure] = std::from_chars(typed.data(), typed.data() + typed.size(), year);
    const bool read = failure == std::errc{} && end == typed.data() + typed.size();
    if (read && IsGrownUpYear(year, CurrentLocalYear())) {
        auto close = [this] {
            Analytics::EventDataFactory::CreateParentalGateSucceeded(Analytics::ParentalGateType::Date, _context);
            const auto onRight = _onRightAnswer;
            if (onRight) onRight();
            object().SetActive(false);
            OnCloseAction(true);
        };
        if (!_window) return close();
        engine::Tween(*_window).Scale(engine::Vec3(0, 0, 1)).Over(kCloseSeconds).With(engine::Ease::InBack).Then(close);
        return;
    }
    Analytics::EventDataFactory::CreateParentalGateFailed(Analytics::ParentalGateType::Date, _context);
    if (WindowManager::instance) WindowManager::instance->PlayHideSound();
    // A wrong year does not call `_onWrongAnswer`; only closing the gate does. The keypad stays
    // locked until the shake is over, then starts again with empty boxes.
    auto retry = [this] {
        if (_window) _window->transform().SetLocalEulerAngles(_startRotation);
        ClearDigits();
        _isEnteredLastNumber = false;
    };
    if (!_window) return retry();
    engine::Tween(*_window).PunchRotation(engine::Vec3(0, 0, -10)).Over(kShakeSeconds).Then(retry);
}

void ParentalGateDate::OnTapUndo() {
    if (_isEnteredLastNumber) return;
    PlayWindowLayerSound(kClickSound);
    if (_currentdigit <= 0) return;
    // `_currentdigit` is the next free box, so the last digit typed sits one below it: with 3
    // digits in, box 2 is emptied.
    --_currentdigit;
    if (const auto& box = _dateDigitsTexts[static_cast<std::size_t>(_currentdigit)]) box->SetText("");
}

// Ignored while a shake or another close runs. Setting the lock first keeps a second tap from
// starting a second close.
void ParentalGateDate::OnTapClose() {
    if (_isEnteredLastNumber) return;
    _isEnteredLastNumber = true;
    PlayWindowLayerSound(kClickSound);
    auto close = [this] {
        Analytics::EventDataFactory::CreateParentalGateClosed(Analytics::ParentalGateType::Date, _context);
        object().SetActive(false);
        const auto onWrong = _onWrongAnswer;
        if (onWrong) onWrong();
        OnCloseAction(false);
    };
    if (!_window) return close();
    engine::Tween(*_window).Scale(engine::Vec3(0, 0, 1)).Over(kCloseSeconds).With(engine::Ease::InBack).Then(close);
}

}  // namespace ZeluCore
