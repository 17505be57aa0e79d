#include "app/types.h"

#include "cloud/register.h"
#include "decorator/register.h"
#include "device/register.h"
#include "engine/animation/register.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/register.h"
#include "engine/video/video_player.h"
#include "hub/game_home_play_button.h"
#include "hub/gates/register.h"
#include "kitchen/assembly/register.h"
#include "kitchen/home/home_controller.h"
#include "kitchen/ingredients/register.h"
#include "kitchen/register.h"
#include "shell/register.h"
#include "shell/windows/register.h"

namespace app {

void RegisterTypes() {
    // Each module registers its own classes with one line here. The interface comes first: particles and
    // skeletons drawn in a canvas build on its graphics.
    engine::ui::RegisterTypes();
    engine::animation::RegisterTypes();
    engine::skeleton::RegisterTypes();
    engine::video::RegisterTypes();
    engine::audio::RegisterTypes();
    engine::physics::RegisterTypes();
    ZeluCore::RegisterShellTypes();
    ZeluCore::RegisterWindowTypes();
    ZeluCore::RegisterGateTypes();
    ZeluCore::RegisterDeviceTypes();
    ZeluCore::ZeluCloud::RegisterTypes();
    ZeluCore::AF::ActionBar::RegisterTypes();
    kitchen::RegisterHome();
    kitchen::RegisterIngredients();
    kitchen::RegisterAssembly();
    kitchen::RegisterTypes();
    BackgroundMaker::RegisterTypes();
}

}  // namespace app
