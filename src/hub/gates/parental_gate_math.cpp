/*
 * Poses a multiplication question and closes on the first answer, right or wrong. `Init` draws the
 * two factors and the slot of the right answer, fills the labels and opens the window; `Hide`
 * compares the tapped index with that slot, and `Close` plays the closing animation before it
 * calls back and raises `OnCloseAction`. Taps are ignored while the window's tween runs; without a
 * window object the gate closes at once.
 */
#include "hub/gates/parental_gate_math.h"

#include <algorithm>
#include <random>

#include "cloud/analytics/events.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "shell/windows/window_manager.h"
#include "shell/windows/window_with_cat.h"

namespace ZeluCore {

void ParentalGateMath::Describe(engine::Type<ParentalGateMath>& type) {
    type.Field("_windowWithCat", &Self::_windowWithCat)
        .Field("drill", &Self::drill)
        .Field("answersTexts", &Self::answersTexts)
        .Method("Hide", &Self::Hide)
        .Method("OnCloseButtonClick", &Self::OnCloseButtonClick);
}

void ParentalGateMath::OnCreated() {
    if (_windowWithCat) _windowWithCat->Init();
}

void ParentalGateMath::Init(std::function<void()> onRightAnswer, std::function<void()> onWrongAnswer,
                            const std::string& context) {
    _context = context;
    _onRightAnswer = std::move(onRightAnswer);
    _onWrongAnswer = std::move(onWrongAnswer);

    auto& random = engine::World::Current().random();
    // Counts at least one slot, because a distribution from 0 to -1 is not allowed when there are
    // no labels.
    const int slots = std::max<int>(1, static_cast<int>(answersTexts.size()));
    _correctAnswerIndex = std::uniform_int_distribution<int>(0, slots - 1)(random);
    std::uniform_int_distribution<int> factor(kMinFactor, kMaxFactor);
    const int a = factor(random);
    const int b = factor(random);
    const int right = a * b;
    if (drill) {
        std::string question = DRILL_FORMAT;
        question.replace(question.find("{0}"), 3, std::to_string(a));
        question.replace(question.find("{1}"), 3, std::to_string(b));
        drill->SetText(question);
    }

    // Starts with the right answer so that no wrong one can equal it. For 3x4, a draw of 12
    // becomes 13, and a second draw of 12 becomes 14. Stepping up may pass `kMaxWrongAnswer`: a
    // taken 25 becomes 26.
    std::vector<int> shown{right};
    std::uniform_int_distribution<int> wrong(kMinWrongAnswer, kMaxWrongAnswer);
    for (std::size_t i = 0; i < answersTexts.size(); ++i) {
        int answer = right;
        if (static_cast<int>(i) != _correctAnswerIndex) {
            answer = wrong(random);
            while (std::ranges::find(shown, answer) != shown.end()) ++answer;
            shown.push_back(answer);
        }
        if (answersTexts[i]) answersTexts[i]->SetText(std::to_string(answer));
    }

    Analytics::EventDataFactory::CreateParentalGateOpened(Analytics::ParentalGateType::Math, _context);
    object().SetActive(true);
    if (_windowWithCat) _windowWithCat->PlayOpenAnimation();
}

void ParentalGateMath::Hide(int buttonIndex) {
    if (_windowWithCat && _windowWithCat->IsTweenInProgress()) return;
    const bool right = buttonIndex == _correctAnswerIndex;
    if (right) {
        Analytics::EventDataFactory::CreateParentalGateSucceeded(Analytics::ParentalGateType::Math, _context);
    } else {
        Analytics::EventDataFactory::CreateParentalGateFailed(Analytics::ParentalGateType::Math, _context);
    }
    // A wrong answer has sent its failed event above and, by the second argument, sends a closed
    // event once the animation ends.
    Close(right, !right);
}

void ParentalGateMath::OnCloseButtonClick() {
    if (_windowWithCat && _windowWithCat->IsTweenInProgress()) return;
    Analytics::EventDataFactory::CreateParentalGateClosed(Analytics::ParentalGateType::Math, _context);
    // The closed event is already sent above, so `Close` is told not to send it again.
    Close(false, false);
}

void ParentalGateMath::Close(bool passed, bool reportClosed) {
    auto closed = [this, passed, reportClosed] {
        // Turned off before the callbacks, so that one which opens the gate again through `Init`
        // is not undone here. Each callback is called through a copy, because `Init` replaces the
        // members.
        object().SetActive(false);
        if (passed) {
            if (const auto onRight = _onRightAnswer) onRight();
            OnCloseAction(true);
            return;
        }
        // A wrong answer closes the gate too.
        if (reportClosed) {
            Analytics::EventDataFactory::CreateParentalGateClosed(Analytics::ParentalGateType::Math, _context);
        }
        if (const auto onWrong = _onWrongAnswer) onWrong();
        OnCloseAction(false);
        if (WindowManager::instance) WindowManager::instance->PlayHideSound();
    };
    if (_windowWithCat) {
        _windowWithCat->PlayCloseAnimation(closed);
    } else {
        closed();
    }
}

}  // namespace ZeluCore
