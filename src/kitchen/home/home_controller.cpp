#include "kitchen/home/home_controller.h"

#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "hub/game_home_play_button.h"
#include "shell/sound/sound_manager.h"

namespace {

// The kitchen's running sounds and the chefs' voices stop at home.
constexpr int kKitchenChannel = 1;
constexpr int kVoicesChannel = 2;

}  // namespace

void HomeController::OnCreated() {
    Listen(ZeluCore::AF::ActionBar::GameHomePlayButton::OnButtonClick, [this] { TapPlay(); });
}

void HomeController::OnStart() {
    auto* sound = ZeluCore::SoundManager::instance;
    if (!sound) return;
    for (const int channel : {kKitchenChannel, kVoicesChannel}) {
        if (sound->IsPlaying(channel)) sound->Stop(channel);
    }
}

void HomeController::TapPlay() {
    engine::SceneManager& scenes = engine::World::Current().scenes();
    scenes.Load(scenes.active().buildIndex() + 1);
}

namespace kitchen {

void RegisterHome() {
    engine::Registry::Add<HomeController>("HomeController");
}

}  // namespace kitchen
