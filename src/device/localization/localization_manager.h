#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "device/localization/localization_types.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Label;
}

namespace ZeluCore {

/// The language the app shows. It owns the table of countries and their languages (the first entry and its first
/// language are the defaults), chooses the country and language on the first run from the phone's locale and then
/// keeps the choice in the preferences "zelucore_country" (the country's title) and "zelucore_language" (the
/// language's system-language number). Sentences come from the text resources "ZeluCore/Localization/" and
/// "Localization/" + the language key, each {"items": [{"key", "value"}]}; the game's file wins over the
/// framework's and the chosen language over the default one. There is no change event: the picker reloads the
/// scene below it. A framework singleton; main thread only.
class LocalizationManager : public engine::Extends<LocalizationManager, engine::Component> {
public:
    static constexpr const char* kCountryKey = "zelucore_country";
    static constexpr const char* kLanguageKey = "zelucore_language";

    static void Describe(engine::Type<LocalizationManager>& type);
    static inline LocalizationManager* instance = nullptr;

    using Choice = std::pair<Country, SupportedLanguage>;

    /// The table, in the order the picker shows it.
    std::vector<Country_SupportedLanguages> supportedCountries;
    /// The font of each writing system; a type without one leaves labels as they are.
    std::vector<LocalizationFont> localizationFonts;

    Country currentCountry;
    SupportedLanguage currentLanguage;
    Country projectDefaultCountry;
    SupportedLanguage projectDefaultLanguage;

    /// Saves and applies the choice, then loads the default language's sentences and the chosen one's over them.
    void SetLanguage(const Country& country, const SupportedLanguage& language);
    void LoadLocalizedText(const SupportedLanguage& language);
    /// The loaded sentence, or the key itself in the default language's font type.
    LocalizedSentence GetLocalizedSentence(std::string_view key) const;
    const LocalizationFont* GetLocalizationFont(FontType key) const;
    /// The font of the type; a Normal label also takes its style, a styled one keeps its own.
    void ChangeFont(engine::ui::Label& label, FontType fontType) const;

    /// The saved choice; the defaults when the table no longer holds it or its language is not localized.
    Choice GetSupportedLanguage(std::string_view countryName, int systemLanguage) const;
    /// The choice for the phone: its country (else the first), and that country's localized language with this
    /// number (else the defaults).
    Choice FindLanguage(int systemLanguage) const;
    /// The phone's country code; "US" when it has none.
    static std::string GetCountryCode();

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    std::map<std::string, LocalizedSentence, std::less<>> localizedText_;
};

}  // namespace ZeluCore
