#pragma once

#include <map>
#include <string>

#include "engine/scene/codec.h"

namespace ZeluCore {

/// Where the back key leads from one scene.
struct BackSceneLoadConfig {
    /// The name of the scene to go to, or "AndroidDialog" for the quit dialog.
    std::string backScene;
    /// Slide to it instead of loading it plainly.
    bool withAnimation = false;

    static void Describe(engine::Type<BackSceneLoadConfig>& type);
};

/// The back key's map from a scene's name to where it leads. In scene data an object from names to configs:
/// {"Home": {"backScene": "AndroidDialog"}, "Select": {"backScene": "Home", "withAnimation": true}}.
struct Name_Back_Scene {
    static constexpr const char* kAndroidDialog = "AndroidDialog";

    std::map<std::string, BackSceneLoadConfig, std::less<>> entries;
};

void ReadValue(Name_Back_Scene& to, const engine::Json& value, engine::ReadContext& context);

}  // namespace ZeluCore
