/*
 * Reads the back key's map from scene data, giving each member of the JSON object to the engine's
 * reader as one BackSceneLoadConfig.
 */
#include "shell/windows/back_scene_map.h"

namespace ZeluCore {

void BackSceneLoadConfig::Describe(engine::Type<BackSceneLoadConfig>& type) {
    type.Field("backScene", &BackSceneLoadConfig::backScene)
        .Field("withAnimation", &BackSceneLoadConfig::withAnimation);
}

void ReadValue(Name_Back_Scene& to, const engine::Json& value, engine::ReadContext& context) {
    if (!engine::json::IsObject(value)) {
        context.Error("a map of scene names is needed");
        return;
    }
    for (const auto& [scene, config] : engine::json::Members(value)) {
        const engine::ReadContext::Place place(context, scene);
        // The map is not cleared beforehand: a scene already present is read over in place, and
        // scenes the data does not name keep their entries.
        engine::ReadValue(to.entries[scene], *config, context);
    }
}

}  // namespace ZeluCore
