/*
 * Silences the running and voice channels when the home screen starts, and loads the following
 * scene when the hub's play button is clicked.
 */
#include "kitchen/home/home_controller.h"

#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "hub/game_home_play_button.h"
#include "kitchen/sound.h"

void HomeController::OnCreated() {
    Listen(ZeluCore::AF::ActionBar::GameHomePlayButton::OnButtonClick, [this] { TapPlay(); });
}

void HomeController::OnStart() {
    // The kitchen's running sounds and the chefs' voices stop at home.
    for (const int channel : {kitchen::sound::kRunning, kitchen::sound::kVoices}) {
        if (kitchen::sound::IsPlaying(channel)) kitchen::sound::Stop(channel);
    }
}

void HomeController::TapPlay() {
    engine::SceneManager& scenes = engine::World::Current().scenes();
    // Goes by build index, not by name: from scene 1 it loads scene 2, so the selection screen
    // must stay directly after this one.
    scenes.Load(scenes.active().buildIndex() + 1);
}

namespace kitchen {

void RegisterHome() {
    engine::Registry::Add<HomeController>("HomeController");
}

}  // namespace kitchen
