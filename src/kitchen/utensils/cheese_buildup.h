#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/canvas.h"

namespace kitchen {

/// The grated cheese on the dough, in layers that fade in one by one.
class CheeseBuildup : public engine::Extends<CheeseBuildup, engine::Component> {
public:
    static void Describe(engine::Type<CheeseBuildup>& type);

    std::vector<engine::Ref<engine::ui::CanvasGroup>> _steps;

    /// Layer `index` fades in over 0.5 s.
    void FadeStepIn(int index);
    /// Every layer but the last shows at once.
    void SnapToOneBeforeLastStep();

protected:
    void OnCreated() override;
};

}  // namespace kitchen
