#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "shell/settings/game_extra_settings.h"
#include "shell/settings/game_settings.h"

namespace ZeluCore {

/// Hands out the two settings assets to the whole app. It is the first service the loader makes, since every
/// other one reads the settings when it is created; on its first frame it feeds the other services their part.
class SettingsManager : public engine::Extends<SettingsManager, engine::Component> {
public:
    static void Describe(engine::Type<SettingsManager>& type);

    static inline SettingsManager* instance = nullptr;

    /// The settings templates; their roots carry the settings.
    std::shared_ptr<const engine::Template> _settings;
    std::shared_ptr<const engine::Template> _extraSettings;

    /// The game's settings; built-in defaults when the template is missing.
    const GameSettings& MainSettings() const;
    const GameExtraSettings& ExtraSettings() const;

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void InitExtraSettings();
};

}  // namespace ZeluCore
