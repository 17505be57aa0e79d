#include "app/types.h"

#include "engine/animation/register.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/register.h"
#include "engine/video/video_player.h"
#include "device/register.h"
#include "hub/gates/register.h"
#include "shell/windows/register.h"

namespace app {

void RegisterTypes() {
    // The scene layer registers its own classes with each world. Each module adds one line here, calling its own
    // registration function, as it gains components.
    engine::ui::RegisterTypes();
    engine::animation::RegisterTypes();
    engine::skeleton::RegisterTypes();
    engine::video::RegisterTypes();
    ZeluCore::RegisterWindowTypes();
    ZeluCore::RegisterGateTypes();
    ZeluCore::RegisterDeviceTypes();
}

}  // namespace app
