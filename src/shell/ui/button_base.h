#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"

namespace ZeluCore {

/// The base of the framework's buttons: a click of the button on the same object runs the subclass's `OnClick`.
class ButtonBase : public engine::Extends<ButtonBase, engine::Component> {
protected:
    /// Subclasses that override it call it.
    void OnCreated() override;
    void OnDestroyed() override;
    /// The button's action.
    virtual void OnClick() = 0;

private:
    engine::Ref<engine::ui::Button> _button;
    engine::Event<>::Id _click = 0;
};

}  // namespace ZeluCore
