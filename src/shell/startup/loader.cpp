/*
 * Creates the app's services from their templates and then leaves the start scene. OnCreated
 * passes each template to Create, which looks through the loaded scenes for the service's class
 * before it makes a copy. OnStart then runs FinishStartUp, which makes the extra objects named by
 * the settings, counts the launch and either lets a handler take over or loads the next scene. The
 * handlers sit in a static list shared by all loaders, so they can be added before a loader
 * exists, but they must be there before FinishStartUp copies the list.
 */
#include "shell/startup/loader.h"

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "shell/settings/settings_manager.h"
#include "shell/sound/video_sound.h"
#include "shell/utils/build.h"
#include "shell/utils/prefs.h"
#include "shell/utils/routines.h"

namespace ZeluCore {
namespace {

/// The class a service template stands for: that of its root's last component (those before it, such as its
/// audio source, serve it).
const engine::TypeInfo* ServiceClass(const engine::Template& service) {
    const auto& components = service.root().components();
    // A root with no components, or with its transform last, carries no service class. Create then
    // has nothing to look for and makes a copy each time.
    if (components.empty() || dynamic_cast<const engine::Transform*>(components.back().get())) return nullptr;
    return &components.back()->type();
}

bool Carries(const engine::Object& object, const engine::TypeInfo& type) {
    for (const auto& component : object.components()) {
        // Type records are compared by address, so only the exact class counts; an object carrying
        // a subclass of the service does not stop a new copy.
        if (&component->type() == &type) return true;
    }
    for (const auto& child : object.children()) {
        if (Carries(*child, type)) return true;
    }
    return false;
}

bool Exists(const engine::TypeInfo& type) {
    for (const engine::Scene* scene : engine::World::Current().scenes().loaded()) {
        for (const auto& root : scene->roots()) {
            if (Carries(*root, type)) return true;
        }
    }
    return false;
}

}  // namespace

void Loader::Describe(engine::Type<Loader>& type) {
    type.Field("backgroundMusic", &Self::backgroundMusic)
        .Field("localizationManager", &Self::localizationManager)
        .Field("screenLoader", &Self::screenLoader)
        .Field("settingsManager", &Self::settingsManager)
        .Field("soundManager", &Self::soundManager)
        .Field("windowManager", &Self::windowManager)
        .Field("fileManager", &Self::fileManager)
        .Field("nativeEventsReceiver", &Self::nativeEventsReceiver)
        .Field("remoteAssetsManager", &Self::remoteAssetsManager)
        .Field("appLifecycleListener", &Self::appLifecycleListener)
        .Field("androidKeycainManager", &Self::androidKeycainManager)
        .Field("androidFileManager", &Self::androidFileManager)
        .Field("androidRudeVivozOnDeviceGetter", &Self::androidRudeVivozOnDeviceGetter)
        .Field("deepLinkManager", &Self::deepLinkManager)
        .Field("screenOrientationManager", &Self::screenOrientationManager)
        .Field("zeluCloudManager", &Self::zeluCloudManager)
        .Field("zeluGameModeManager", &Self::zeluGameModeManager)
        .Field("analyticsManager", &Self::analyticsManager);
}

int Loader::AddOverrideLoadCompanySplash(Override handler) {
    // The counter is raised first, so ids start at 1. Removing a handler does not free its id, so
    // an old id cannot remove a handler added later.
    overrides_.emplace_back(++last_override_, std::move(handler));
    return last_override_;
}

void Loader::RemoveOverrideLoadCompanySplash(int id) {
    std::erase_if(overrides_, [id](const auto& entry) { return entry.first == id; });
}

void Loader::Create(const Service& service, const std::string& name) {
    if (!service) return;
    const engine::TypeInfo* type = ServiceClass(*service);
    if (type && Exists(*type)) return;
    engine::Object& copy = engine::Instantiate(*service);
    // An empty name leaves the copy with whatever name it was instantiated with.
    if (!name.empty()) copy.SetName(name);
}

void Loader::OnCreated() {
    // The engine runs at 60 frames a second whatever the screen, and the desktop phone never sleeps.
    Utils::SetMainThreadID();
    PlayVideoSoundThroughAudioOutput();
    // Each service can use every one made before it: the settings first, since all read them.
    Create(settingsManager);
    Create(fileManager);
    // With both flags false, as in a build for neither phone, none of the platform services in
    // these branches is made.
    if (Utils::IsAndroid()) {
        Create(androidRudeVivozOnDeviceGetter);
        // The phone's asynchronous answers are addressed to these names.
        Create(androidFileManager, "AndroidFileManager");
        Create(androidKeycainManager, "AndroidKeycainManager");
    } else if (Utils::IsIOS()) {
        Create(nativeEventsReceiver, "NativeEventsReceiver");
    }
    Create(zeluCloudManager);
    Create(zeluGameModeManager);
    Create(analyticsManager);
    Create(remoteAssetsManager);
    Create(appLifecycleListener);
    Create(backgroundMusic);
    Create(localizationManager);
    Create(screenLoader);
    Create(soundManager);
    Create(windowManager);
    Create(deepLinkManager);
    Create(screenOrientationManager);
}

void Loader::OnStart() {
    StartRoutine(FinishStartUp());
}

engine::Routine Loader::FinishStartUp() {
    // The instance is missing when the settings template was left empty; the extra objects are
    // then skipped and the start-up goes on.
    if (SettingsManager::instance) {
        for (const auto& kept : SettingsManager::instance->ExtraSettings().dontDestroyOnLoad) {
            // These copies bypass the existence test in Create, so each non-null entry is
            // instantiated every time this runs.
            if (kept) engine::Instantiate(*kept);
        }
    }
    engine::SceneManager& scenes = engine::World::Current().scenes();
    // In any other scene the services are still made, but no launch is counted and the scene
    // stays. This co_return is also the only coroutine keyword in the body, so it is what makes
    // the function a routine.
    if (scenes.active().buildIndex() != 0) co_return;
    Utils::IncrementPrefsInt(Utils::kAppLaunchKey);
    // Copied, so that a handler may remove itself.
    const auto handlers = overrides_;
    bool overridden = false;
    // Every handler runs, in the order added, and each answer replaces the one before: true
    // followed by false ends as false, and the next scene is loaded here.
    for (const auto& [id, handler] : handlers) overridden = handler();
    if (!overridden) scenes.Load(kNextScene);
}

}  // namespace ZeluCore
