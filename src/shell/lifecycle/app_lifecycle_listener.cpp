/*
 * Relays the app's pause, resume and quit notifications through the one listener held in Instance.
 * OnAppPause counts and logs, then calls OnGamePause or OnGameResume, which return early while the
 * scene named "Start" is active. Quitting runs the pause path first unless paused_ is already set.
 */
#include "shell/lifecycle/app_lifecycle_listener.h"

#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "shell/singleton.h"
#include "shell/utils/log.h"

namespace ZeluCore {
namespace {

bool StartIsActive() {
    return engine::World::Current().scenes().active().name() == "Start";
}

}  // namespace

void AppLifecycleListener::OnCreated() {
    ClaimSingleton(Instance, *this);
}

void AppLifecycleListener::OnDestroyed() {
    ReleaseSingleton(Instance, *this);
}

void AppLifecycleListener::OnAppPause(bool paused) {
    // Without this a second listener would count and announce the same pause again.
    if (Instance != this) return;
    ++ApplicationPauseCounter;
    paused_ = paused;
    Utils::SystemLog("OnApplicationPause[" + std::string(paused ? "True" : "False") + "] Count[" +
                     std::to_string(ApplicationPauseCounter) + "]");
    if (paused) {
        OnGamePause();
    } else {
        OnGameResume();
    }
}

void AppLifecycleListener::OnAppQuit() {
    // Closing the app counts as going to the background first, so that what a pause ends (the use time) ends.
    if (Instance == this && !paused_) OnAppPause(true);
    IsApplicationQuitting = true;
}

// Handlers run before the services pause here and after they resume in OnGameResume, so neither
// event is raised between the two service calls.
void AppLifecycleListener::OnGamePause() {
    if (StartIsActive()) return;
    OnGamePauseAction();
    if (pauseServices) pauseServices();
}

void AppLifecycleListener::OnGameResume() {
    if (StartIsActive()) return;
    if (resumeServices) resumeServices();
    OnGameResumeAction();
}

}  // namespace ZeluCore
