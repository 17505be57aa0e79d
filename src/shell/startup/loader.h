#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace ZeluCore {

/// The one component of the first scene, "Start": it makes every framework service from its template, in a fixed
/// order and only when that service does not exist yet, then finishes the start-up and moves on to the company
/// splash. A template field left empty makes nothing. A service template's root carries the service as its last
/// component.
class Loader : public engine::Extends<Loader, engine::Component> {
public:
    static void Describe(engine::Type<Loader>& type);

    using Service = std::shared_ptr<const engine::Template>;
    Service backgroundMusic;
    Service localizationManager;
    Service screenLoader;
    Service settingsManager;
    Service soundManager;
    Service windowManager;
    Service fileManager;
    Service nativeEventsReceiver;
    Service remoteAssetsManager;
    Service appLifecycleListener;
    Service androidKeycainManager;
    Service androidFileManager;
    Service androidRudeVivozOnDeviceGetter;
    Service deepLinkManager;
    Service screenOrientationManager;
    Service zeluCloudManager;
    Service zeluGameModeManager;
    Service analyticsManager;

    /// A handler returning true takes over the first scene change from the loader; with several, the one added
    /// last decides. Add gives the id for Remove.
    using Override = std::function<bool()>;
    static int AddOverrideLoadCompanySplash(Override handler);
    static void RemoveOverrideLoadCompanySplash(int id);

    static constexpr const char* kNextScene = "CompanySplash";

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    /// Makes the service unless an object already carries its class; `name` names the copy when not empty.
    void Create(const Service& service, const std::string& name = {});
    engine::Routine FinishStartUp();

    static inline std::vector<std::pair<int, Override>> overrides_;
    static inline int last_override_ = 0;
};

}  // namespace ZeluCore
