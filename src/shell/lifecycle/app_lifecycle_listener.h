#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace ZeluCore {

/// Turns the phone's pause, resume and quit into the framework's fan-out: the services that cache device facts
/// forget them on resume, and two static events tell everyone else. Nothing fans out while "Start" is the active
/// scene, though those notifications still count.
class AppLifecycleListener : public engine::Extends<AppLifecycleListener, engine::Component> {
public:
    static inline AppLifecycleListener* Instance = nullptr;
    /// Set once the phone says the app quits; never cleared.
    static inline bool IsApplicationQuitting = false;
    /// Pause and resume notifications since the start, both kinds.
    static inline int ApplicationPauseCounter = 0;
    /// Raised first when the app pauses.
    static inline engine::Event<> OnGamePauseAction;
    /// Raised last when the app resumes.
    static inline engine::Event<> OnGameResumeAction;

    /// What the services of later folders do on resume, in their order; the app fills it.
    static inline std::function<void()> resumeServices;
    /// What they do on pause, after the pause event; the app fills it.
    static inline std::function<void()> pauseServices;

    void OnGamePause();
    void OnGameResume();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

private:
    bool paused_ = false;
};

}  // namespace ZeluCore
