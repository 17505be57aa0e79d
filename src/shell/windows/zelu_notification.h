#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"

namespace ZeluCore {

/// The toast: a short line that pops up over everything and closes itself after 3 s. It is a permanent child of the
/// window manager, shown by activating it (`WindowManager::OpenNotification`).
class ZeluNotification : public engine::Extends<ZeluNotification, engine::Component> {
public:
    static void Describe(engine::Type<ZeluNotification>& type);

    static constexpr float kAutoCloseSeconds = 3;
    static constexpr float kTweenSeconds = 0.5F;

    /// The object that pops.
    engine::Ref<engine::Object> window;
    engine::Ref<engine::ui::Label> massage;

    void CloseWindow();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    engine::Routine CloseRoutine();

    engine::Vec3 startScale{};
    engine::RoutineHandle _autoCloseRoutine;
    engine::RoutineHandle _closeRoutine;
};

}  // namespace ZeluCore
