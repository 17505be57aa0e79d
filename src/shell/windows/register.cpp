#include "shell/windows/register.h"

#include "shell/windows/bottom_cat.h"
#include "shell/windows/click_blocker.h"
#include "shell/windows/message.h"
#include "shell/windows/parental_gate.h"
#include "shell/windows/window.h"
#include "shell/windows/window_manager.h"
#include "shell/windows/window_with_cat.h"
#include "shell/windows/zelu_notification.h"

namespace ZeluCore {

void RegisterWindowTypes() {
    using engine::Registry;
    Registry::Add<Window>("Window");
    Registry::Add<Message>("Message");
    Registry::Add<ZeluNotification>("ZeluNotification");
    Registry::Add<ClickBlocker>("ClickBlocker");
    Registry::Add<WindowWithCat>("WindowWithCat");
    Registry::Add<BottomCat>("BottomCat");
    Registry::Add<ClickBlockerLoadingCircle>("ClickBlockerLoadingCircle");
    Registry::Add<ParentalGate>("ParentalGate");
    Registry::Add<WindowManager>("WindowManager");
}

}  // namespace ZeluCore
