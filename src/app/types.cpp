#include "app/types.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/ui/register.h"
#include "hub/game_home_play_button.h"
#include "kitchen/home/home_controller.h"
#include "shell/register.h"

namespace app {

void RegisterTypes() {
    engine::ui::RegisterTypes();
    engine::audio::RegisterTypes();
    engine::physics::RegisterTypes();
    ZeluCore::RegisterShellTypes();
    ZeluCore::AF::ActionBar::RegisterTypes();
    kitchen::RegisterHome();
}

}  // namespace app
