#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace kitchen {

/// The whisk in the bowl: the child drags it from side to side, and every 50 drag events mix the dough one stage
/// further. It takes drags only while interactable.
class Whisk : public engine::Extends<Whisk, engine::ui::Selectable>, public engine::ui::DragHandler {
public:
    static void Describe(engine::Type<Whisk>& type);

    /// Raised on every 50th drag event.
    static inline engine::Event<> OnChangeMixtureStage;
    static constexpr int kDragsPerStage = 50;
    static constexpr int kDragsPerMixSound = 115;
    static constexpr float kReach = 250;

    int OnDragCallsCount = 0;
    bool mixSoundEnabled = true;

    void OnDrag(engine::ui::PointerEvent& event) override;
    void Destroy();
    void DisableMixSound();
    /// The pointer's x in the parent's space, held within reach and halved.
    float GetLocalX(engine::Vec2 screen) const;
    static float GetWhiperZRotation(float localX) { return localX / -10; }
};

}  // namespace kitchen
