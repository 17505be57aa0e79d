#include "app/types.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/ui/register.h"
#include "shell/register.h"

namespace app {

void RegisterTypes() {
    engine::ui::RegisterTypes();
    engine::audio::RegisterTypes();
    engine::physics::RegisterTypes();
    ZeluCore::RegisterShellTypes();
}

}  // namespace app
