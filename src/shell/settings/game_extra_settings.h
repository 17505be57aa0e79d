#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "shell/sound/audio_config.h"

namespace ZeluCore {

/// Where the back key leads from a scene: a scene name, or "AndroidDialog" for the quit dialog; with
/// `withAnimation` the way back slides.
struct BackSceneLoadConfig {
    std::string backScene;
    bool withAnimation = false;
    static void Describe(engine::Type<BackSceneLoadConfig>& type);
};

/// Scene name to where the back key leads from it.
using Name_Back_Scene = std::map<std::string, BackSceneLoadConfig, std::less<>>;

/// The framework's second settings asset: what the services are fed at start-up. The root component of a settings
/// template, read without being instantiated.
class GameExtraSettings : public engine::Extends<GameExtraSettings, engine::Component> {
public:
    static void Describe(engine::Type<GameExtraSettings>& type);

    /// Played when a pop-up that names no close sound of its own closes.
    std::string defaultCloseWindowSound;
    Name_Back_Scene nameBackScene;
    Name_Audio backgroundMusics;
    Name_AudioEvent audioEvents;
    /// Made once at start-up; each keeps itself alive if it must outlive the next scene.
    std::vector<std::shared_ptr<const engine::Template>> dontDestroyOnLoad;
    AudioClipPaths audiolClipPaths;
    bool multiTouchEnabled = false;
};

}  // namespace ZeluCore
