/*
 * Shows the country flags a user can choose from and applies the chosen language. LanguagesButton
 * opens the picker scene; LanguagesController fills it with a cube for each country that has
 * languages, and a cube reports its tap through OnTapLanguage, to which the controller listens.
 * Tapping a country with one language applies it and reloads the first loaded scene; a country
 * with several is opened into one cube per language. Countries and the current choice come from
 * LocalizationManager, and without its instance no cubes are made.
 */
#include "device/localization/language_picker.h"

#include "device/localization/localization_manager.h"
#include "device/localization/localized_text.h"
#include "engine/animation/ease.h"
#include "engine/animation/tween.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace ZeluCore {
namespace {

constexpr const char* kFallbackLanguageName = "lang_en_text";
constexpr const char* kLanguagesCountKey = "languages";

std::shared_ptr<const engine::Sprite> FlagSprite(const std::string& name) {
    return engine::Resources::Load<engine::Sprite>(FlagCubeController::FLAGS_RESOURCES_PATH + name);
}

engine::ui::Image* ImageOf(const engine::Ref<engine::Object>& object) {
    return object ? object->Get<engine::ui::Image>() : nullptr;
}

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

bool AnyLocalized(const std::vector<SupportedLanguage>& languages) {
    for (const auto& language : languages) {
        if (language.isLocalaized) return true;
    }
    return false;
}

}  // namespace

void FlagCubeController::Describe(engine::Type<FlagCubeController>& type) {
    type.Field("background", &Self::background)
        .Field("flag", &Self::flag)
        .Field("text", &Self::text)
        .Field("button", &Self::button)
        .Field("selected", &Self::selected)
        .Field("soon", &Self::soon)
        .Field("langsCountText", &Self::langsCountText)
        .Method("OnTap", &Self::OnTap);
}

// Copies the country and its languages into the cube, because OnTapFlag later reads them from
// there, then dresses it. One language shows its name as a picture; otherwise a localized count
// takes the name's place. A cube with nothing localized is made untappable and returns early, so
// its "soon" mark and drawn colours stay as the blueprint has them.
void FlagCubeController::Sync(const Country& cubeCountry, const std::vector<SupportedLanguage>& cubeLanguages) {
    country = cubeCountry;
    languages = cubeLanguages;
    auto* flagImage = ImageOf(flag);
    if (flagImage) flagImage->SetSprite(FlagSprite(country.flagAssetName));
    auto* nameImage = ImageOf(text);
    const auto disable = [this] {
        if (auto* tap = button ? button->Get<engine::ui::Selectable>() : nullptr) tap->SetInteractable(false);
    };
    if (languages.size() == 1) {
        auto sprite = FlagSprite(languages.front().textAssetName);
        // A language without a name picture of its own borrows the fallback one.
        if (!sprite) sprite = FlagSprite(kFallbackLanguageName);
        if (nameImage && sprite) {
            nameImage->SetSprite(sprite);
            nameImage->SetNativeSize();
            const float x = kLanguageNameWidth / sprite->size().x;
            // Only a name clearly wider than its space is shrunk: a sprite twice as wide as
            // kLanguageNameWidth gives 0.5 and is drawn at half size, while a ratio of 0.9 leaves
            // it at native size.
            if (x < 0.8F) text->transform().SetLocalScale({x, x, 1});
        }
        if (!languages.front().isLocalaized) return disable();
    } else {
        SetActive(text, false);
        SetActive(langsCountText, true);
        if (auto* caption = langsCountText ? langsCountText->Get<LocalizedText>() : nullptr) {
            if (const auto* manager = LocalizationManager::instance) {
                const auto sentence = manager->GetLocalizedSentence(kLanguagesCountKey);
                caption->ChangeText(FormatSentence(sentence.sentence, {std::to_string(languages.size())}),
                                    sentence.fontType);
            }
        }
        // One localized language is enough to keep the cube tappable; the others are sorted out
        // once the country is opened, where each gets its own cube.
        if (!AnyLocalized(languages)) return disable();
    }
    SetActive(soon, false);
    if (flagImage) flagImage->SetColor(engine::kWhite);
    if (nameImage) nameImage->SetColor(engine::kWhite);
}

void FlagCubeController::Select() {
    SetActive(selected, true);
}

void FlagCubeController::Deselect() {
    SetActive(selected, false);
}

// Passes the cube itself, so the listener can read its country and languages.
void FlagCubeController::OnTap() {
    OnTapLanguage(*this);
}

void LanguagesController::Describe(engine::Type<LanguagesController>& type) {
    type.Field("BlueprintFlagCube", &Self::BlueprintFlagCube)
        .Field("FlagsContainer", &Self::FlagsContainer)
        .Field("bg", &Self::bg)
        .Field("title", &Self::title)
        .Field("xButton", &Self::xButton)
        .Field("backButton", &Self::backButton)
        .Method("OnTapBack", &Self::OnTapBack)
        .Method("Close", &Self::Close);
}

void LanguagesController::OnCreated() {
    Listen(FlagCubeController::OnTapLanguage, [this](FlagCubeController& cube) { OnTapFlag(cube); });
}

void LanguagesController::OnStart() {
    FillAllFlags();
    if (FlagsContainer) AnimatePopIn(*FlagsContainer, 0, 0.4F, 0, 1);
    for (const auto* faded : {&bg, &title}) {
        // Up to the alpha it was drawn with: the shade stays see-through.
        auto* graphic = *faded ? (*faded)->Get<engine::ui::Graphic>() : nullptr;
        // The target alpha is read before From(0) takes effect, so the fade ends at the value set
        // in the scene.
        if (graphic) engine::Tween(**faded).Fade(graphic->alpha()).From(0).Over(0.4F).With(engine::Ease::Linear);
    }
    if (xButton) AnimatePopIn(*xButton, 0.4F, 0.4F, 0, 0.7F);
}

void LanguagesController::AnimatePopIn(engine::Object& target, float delay, float time, float startFrom, float to) {
    // Ends tweens already running on the object, which would otherwise compete with the new one
    // for its scale.
    engine::StopTweens(target);
    target.transform().SetLocalScale({startFrom, startFrom, 0});
    engine::Tween(target).Scale(engine::Vec3{to, to, 1}).Over(time).Delay(delay).With(engine::Ease::OutBack);
}

FlagCubeController* LanguagesController::AddCube(const Country& country,
                                                 const std::vector<SupportedLanguage>& languages) {
    if (!BlueprintFlagCube || !FlagsContainer) return nullptr;
    // The copy is placed under FlagsContainer, which is what lets ClearFlags find and destroy it
    // later.
    auto* cube = engine::Instantiate(*BlueprintFlagCube, FlagsContainer.Get()).Get<FlagCubeController>();
    if (cube) cube->Sync(country, languages);
    return cube;
}

void LanguagesController::FillAllFlags() {
    const auto* manager = LocalizationManager::instance;
    if (!manager) return;
    for (const auto& entry : manager->supportedCountries) {
        // A country without languages gets no cube, as there would be nothing to apply on a tap.
        if (entry.supportedLanguages.empty()) continue;
        if (auto* cube = AddCube(entry.country, entry.supportedLanguages)) {
            entry.country == manager->currentCountry ? cube->Select() : cube->Deselect();
        }
    }
}

void LanguagesController::ClearFlags() {
    if (!FlagsContainer) return;
    for (const auto& child : FlagsContainer->children()) engine::Destroy(*child);
}

// Handles both levels of the picker with the same cubes: a single language is applied, several are
// opened. Tapping the choice already in use only closes the picker, which spares a reload.
void LanguagesController::OnTapFlag(FlagCubeController& cube) {
    auto* manager = LocalizationManager::instance;
    if (!manager) return;
    // Copied, not referenced: ClearFlags below destroys the tapped cube, while its country and
    // languages are still needed to build the new ones.
    const Country country = cube.country;
    const std::vector<SupportedLanguage> languages = cube.languages;
    if (languages.size() == 1) {
        if (country == manager->currentCountry &&
            languages.front().languageKey == manager->currentLanguage.languageKey) {
            Close();
            return;
        }
        // Set before the scene is loaded again, so that its objects start with the new language.
        manager->SetLanguage(country, languages.front());
        auto& scenes = engine::World::Current().scenes();
        scenes.Load(scenes.loaded().front()->name());
        return;
    }
    ClearFlags();
    for (const auto& language : languages) {
        // A list of one makes the cube count as a single language, so the next tap on it applies
        // the language instead of opening another level.
        if (auto* one = AddCube(country, {language})) {
            const bool current =
                country == manager->currentCountry && language.languageKey == manager->currentLanguage.languageKey;
            current ? one->Select() : one->Deselect();
        }
    }
    SetActive(backButton, true);
}

// Returns from the languages of one country to all countries, and hides the button because there
// is no level above that.
void LanguagesController::OnTapBack() {
    ClearFlags();
    FillAllFlags();
    SetActive(backButton, false);
}

void LanguagesController::Close() {
    engine::World::Current().scenes().UnloadAsync(kSceneName);
}

void LanguagesButton::Describe(engine::Type<LanguagesButton>& type) {
    type.Field("flag", &Self::flag).Method("OnClick", &Self::OnClick);
}

void LanguagesButton::OnStart() {
    if (const auto* manager = LocalizationManager::instance; manager && flag) {
        flag->SetSprite(FlagSprite(manager->currentCountry.flagAssetName));
    }
}

void LanguagesButton::OnClick() {
    auto& scenes = engine::World::Current().scenes();
    // The picker is loaded on top of the running scene; the check keeps a second click from
    // stacking another copy.
    if (!scenes.Named(LanguagesController::kSceneName)) {
        scenes.Load(LanguagesController::kSceneName, engine::LoadMode::Additive);
    }
}

}  // namespace ZeluCore
