/*
 * Hides the cheese layers at creation, then shows them singly with a fade or all but the last at
 * once.
 */
#include "kitchen/utensils/cheese_buildup.h"

#include "engine/animation/tween.h"

namespace kitchen {

void CheeseBuildup::Describe(engine::Type<CheeseBuildup>& type) {
    type.Field("_steps", &Self::_steps);
}

void CheeseBuildup::OnCreated() {
    for (auto& step : _steps) {
        if (!step) continue;
        step->SetAlpha(0);
        step->object().SetActive(false);
    }
}

// An index out of range or an empty layer is ignored.
void CheeseBuildup::FadeStepIn(int index) {
    if (index < 0 || index >= static_cast<int>(_steps.size()) || !_steps[static_cast<std::size_t>(index)]) return;
    auto& step = *_steps[static_cast<std::size_t>(index)];
    // Alpha goes to 0 before the layer is switched on, so it cannot appear at full strength first.
    step.SetAlpha(0);
    step.object().SetActive(true);
    engine::Tween(step.object())
        .Value(0.0F, 1.0F,
               [group = engine::Ref<engine::ui::CanvasGroup>(&step)](float alpha) {
                   if (group) group->SetAlpha(alpha);
               })
        .Over(0.5F)
        .With(engine::Ease::Linear);
}

void CheeseBuildup::SnapToOneBeforeLastStep() {
    // `i + 1 < size` also holds for an empty list, where `size() - 1` would wrap around.
    for (std::size_t i = 0; i + 1 < _steps.size(); ++i) {
        if (!_steps[i]) continue;
        _steps[i]->object().SetActive(true);
        _steps[i]->SetAlpha(1);
    }
}

}  // namespace kitchen
