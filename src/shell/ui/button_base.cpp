#include "shell/ui/button_base.h"

#include "engine/scene/object.h"
#include "shell/utils/log.h"

namespace ZeluCore {

void ButtonBase::OnCreated() {
    _button = object().Get<engine::ui::Button>();
    if (!_button) {
        Utils::SystemLogError("No Button for a button's click", &object());
        return;
    }
    _click = _button->onClick.listeners.Add([self = engine::Ref<ButtonBase>(this)] {
        if (self) self->OnClick();
    });
}

void ButtonBase::OnDestroyed() {
    // The button may go first when the object is destroyed.
    if (_button) _button->onClick.listeners.Remove(_click);
}

}  // namespace ZeluCore
