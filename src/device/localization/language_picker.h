#pragma once

#include <string>
#include <vector>

#include "device/localization/localization_types.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Object;
class Template;
namespace ui {
class Image;
}
}  // namespace engine

// The language picker: the scene "Languages", opened over the current scene by the flag button, shows one cube per
// country, or one per language of a country with several; a tap chooses and reloads the scene below.
namespace ZeluCore {

/// One cube of the picker: a country's flag and either its one language's written name or the number of its
/// languages. A cube none of whose languages is ready keeps its coming-soon look and can't be tapped.
class FlagCubeController : public engine::Extends<FlagCubeController, engine::Component> {
public:
    static constexpr const char* FLAGS_RESOURCES_PATH = "ZeluCore/Art/flags/";
    /// A language name's sprite wider than this is scaled down to it.
    static constexpr float kLanguageNameWidth = 180;

    static void Describe(engine::Type<FlagCubeController>& type);

    engine::Ref<engine::Object> background;
    engine::Ref<engine::Object> flag;
    engine::Ref<engine::Object> text;
    engine::Ref<engine::Object> button;
    engine::Ref<engine::Object> selected;
    engine::Ref<engine::Object> soon;
    engine::Ref<engine::Object> langsCountText;

    Country country;
    std::vector<SupportedLanguage> languages;

    /// Raised when any cube is tapped.
    static inline engine::Event<FlagCubeController&> OnTapLanguage;

    void Sync(const Country& country, const std::vector<SupportedLanguage>& languages);
    void Select();
    void Deselect();
    void OnTap();
};

/// The picker scene's controller.
class LanguagesController : public engine::Extends<LanguagesController, engine::Component> {
public:
    static constexpr const char* kSceneName = "Languages";

    static void Describe(engine::Type<LanguagesController>& type);

    std::shared_ptr<const engine::Template> BlueprintFlagCube;
    engine::Ref<engine::Object> FlagsContainer;
    engine::Ref<engine::Object> bg;
    engine::Ref<engine::Object> title;
    engine::Ref<engine::Object> xButton;
    engine::Ref<engine::Object> backButton;

    void FillAllFlags();
    void ClearFlags();
    /// Scales from `startFrom` to `to` after `delay`, over `time` seconds, overshooting a little.
    static void AnimatePopIn(engine::Object& target, float delay, float time, float startFrom, float to);
    void OnTapFlag(FlagCubeController& cube);
    void OnTapBack();
    void Close();

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    FlagCubeController* AddCube(const Country& country, const std::vector<SupportedLanguage>& languages);
};

/// The flag button that opens the picker over the current scene; it shows the current country's flag.
class LanguagesButton : public engine::Extends<LanguagesButton, engine::Component> {
public:
    static void Describe(engine::Type<LanguagesButton>& type);

    engine::Ref<engine::ui::Image> flag;

    void OnClick();

protected:
    void OnStart() override;
};

}  // namespace ZeluCore
