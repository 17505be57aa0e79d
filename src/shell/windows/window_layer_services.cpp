/*
 * Backs the window layer's calls with constants and the current world: the quitting flag is read
 * anew at each call, and a change of scene goes straight to the world's scene loader.
 */
#include "shell/windows/window_layer_services.h"

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace ZeluCore::WindowLayer {

std::string DefaultCloseWindowSound() {
    return "Sounds/Windows/close";
}
bool IsApplicationQuitting() {
    return engine::World::Current().quitting();
}
void PlaySound(const std::string&) {}
bool IsLoadingScreen() {
    return false;
}
void ShowQuitDialog() {}
void SlideToScene(const std::string& scene) {
    engine::World::Current().scenes().Load(scene);
}

}  // namespace ZeluCore::WindowLayer
