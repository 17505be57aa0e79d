/*
 * Chooses the country and language to show and serves sentences and fonts for them from memory.
 * OnCreated takes the table's first entry as the default and picks the current pair from the
 * preferences or the phone. OnStart hands that pair to SetLanguage, which saves it and fills
 * localizedText_. Lookups then read only what is loaded, so until a file has been read a key is
 * answered with itself.
 */
#include "device/localization/localization_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/resources.h"
#include "engine/storage/preferences.h"
#include "engine/ui/label.h"
#include "phone/phone.h"
#include "shell/singleton.h"
#include "shell/utils/log.h"
#include "shell/utils/prefs.h"
#include "shell/utils/resources.h"

namespace ZeluCore {

void Country::Describe(engine::Type<Country>& type) {
    type.Field("title", &Country::title)
        .Field("flagAssetName", &Country::flagAssetName)
        .Field("CountryCode", &Country::CountryCode);
}

void SupportedLanguage::Describe(engine::Type<SupportedLanguage>& type) {
    type.Field("systemLanguage", &SupportedLanguage::systemLanguage)
        .Field("textAssetName", &SupportedLanguage::textAssetName)
        .Field("isLocalaized", &SupportedLanguage::isLocalaized)
        .Field("fontType", &SupportedLanguage::fontType)
        .Field("languageKey", &SupportedLanguage::languageKey)
        .Field("isRTL", &SupportedLanguage::isRTL);
}

void Country_SupportedLanguages::Describe(engine::Type<Country_SupportedLanguages>& type) {
    type.Field("country", &Country_SupportedLanguages::country)
        .Field("supportedLanguages", &Country_SupportedLanguages::supportedLanguages);
}

void LocalizationFont::Describe(engine::Type<LocalizationFont>& type) {
    type.Field("key", &LocalizationFont::key)
        .Field("defaultFont", &LocalizationFont::defaultFont)
        .Field("defaultFontStyle", &LocalizationFont::defaultFontStyle);
}

// A language file's records. Outside the anonymous namespace, since only half of the converters that the macro
// makes are used.
namespace localization_file {

struct LocalizationItem {
    std::string key;
    std::string value;
};
struct LocalizationData {
    std::vector<LocalizationItem> items;
};
// A missing field takes its default value instead of failing the parse: an item without "value"
// gets an empty sentence, and a file without "items" gives an empty list.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LocalizationItem, key, value)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LocalizationData, items)

}  // namespace localization_file

namespace {

using localization_file::LocalizationData;

// The order is the precedence: a key found in both folders ends up with the text from the second.
const char* const kResourceFolders[] = {"ZeluCore/Localization/", "Localization/"};

}  // namespace

void LocalizationManager::Describe(engine::Type<LocalizationManager>& type) {
    type.Field("supportedCountries", &Self::supportedCountries).Field("localizationFonts", &Self::localizationFonts);
}

void LocalizationManager::OnCreated() {
    // A component that doesn't get the singleton stops here, and the test of `instance` in OnStart
    // keeps it from loading anything.
    if (!ClaimSingleton(instance, *this)) return;
    // The calls of front() below and in FindLanguage need a first country with a first language.
    // Returning here leaves projectDefaultLanguage.languageKey empty, which OnStart takes as
    // nothing to load.
    if (supportedCountries.empty() || supportedCountries.front().supportedLanguages.empty()) {
        Utils::SystemLogError("LocalizationManager: the table has no default country and language");
        return;
    }
    projectDefaultCountry = supportedCountries.front().country;
    projectDefaultLanguage = supportedCountries.front().supportedLanguages.front();
    const std::string savedCountry = Utils::Prefs().GetString(kCountryKey);
    const int savedLanguage = Utils::Prefs().GetInt(kLanguageKey, SystemLanguage::Unknown);
    // An empty saved title counts as no choice, so the phone decides; otherwise the saved pair is
    // looked up in the table. Either way the members receive copies, not references into the
    // table.
    std::tie(currentCountry, currentLanguage) = savedCountry.empty()
                                                    ? FindLanguage(phone::Current().systemLanguage())
                                                    : GetSupportedLanguage(savedCountry, savedLanguage);
}

void LocalizationManager::OnStart() {
    // Going through SetLanguage also writes a first-run pick to the preferences, so the next start
    // finds it there.
    if (instance == this && !projectDefaultLanguage.languageKey.empty()) SetLanguage(currentCountry, currentLanguage);
}

void LocalizationManager::OnDestroyed() {
    ReleaseSingleton(instance, *this);
}

void LocalizationManager::SetLanguage(const Country& country, const SupportedLanguage& language) {
    auto& prefs = Utils::Prefs();
    prefs.SetString(kCountryKey, country.title);
    prefs.SetInt(kLanguageKey, language.systemLanguage);
    prefs.Flush();
    // OnStart passes these very members, in which case the assignments leave them as they were.
    currentCountry = country;
    currentLanguage = language;
    // The default goes first so that the chosen language overwrites it key by key. With an English
    // default and a Thai file that lacks a key, that one sentence stays English and keeps
    // FontType::English.
    LoadLocalizedText(projectDefaultLanguage);
    LoadLocalizedText(currentLanguage);
}

void LocalizationManager::LoadLocalizedText(const SupportedLanguage& language) {
    for (const char* folder : kResourceFolders) {
        const auto file = engine::Resources::Load<TextAsset>(folder + language.languageKey);
        // A language may have its file in just one of the folders, so a missing one is passed over
        // without a log entry.
        if (!file) continue;
        const auto data = engine::storage::ReadRecord<LocalizationData>(file->text);
        if (!data) {
            Utils::SystemLogError("LoadLocalizedText: unreadable file[" + std::string(folder) + language.languageKey +
                                  "]");
            continue;
        }
        // The font type is stored with each sentence because the map mixes sentences of two
        // languages. A key repeated within a file keeps its last value.
        for (const auto& item : data->items) localizedText_[item.key] = {item.value, language.fontType};
    }
}

LocalizedSentence LocalizationManager::GetLocalizedSentence(std::string_view key) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    if (const auto found = localizedText_.find(key); found != localizedText_.end()) return found->second;
    return {std::string(key), projectDefaultLanguage.fontType};
}

const LocalizationFont* LocalizationManager::GetLocalizationFont(FontType key) const {
    const auto found = std::find_if(localizationFonts.begin(), localizationFonts.end(),
                                    [key](const LocalizationFont& font) { return font.key == key; });
    // The pointer leads into localizationFonts and holds only as long as that vector isn't
    // changed.
    return found == localizationFonts.end() ? nullptr : &*found;
}

void LocalizationManager::ChangeFont(engine::ui::Label& label, FontType fontType) const {
    const LocalizationFont* font = GetLocalizationFont(fontType);
    if (!font) return;
    label.font = font->defaultFont;
    // This can turn a Normal label into a styled one, which the next call would then leave alone.
    // LocalizedText therefore puts the authored style back before it calls.
    if (label.fontStyle == engine::ui::FontStyle::Normal) label.fontStyle = font->defaultFontStyle;
    label.SetText(label.text);  // lays the text out again in the new font
}

LocalizationManager::Choice LocalizationManager::GetSupportedLanguage(std::string_view countryName,
                                                                      int systemLanguage) const {
    for (const auto& entry : supportedCountries) {
        if (!(entry.country == countryName)) continue;
        for (const auto& language : entry.supportedLanguages) {
            if (language.systemLanguage == systemLanguage && language.isLocalaized) return {entry.country, language};
        }
        // Titles are unique, so no later entry can match once this country has no usable language.
        break;
    }
    // Also a saved choice that an update took out of the table.
    return {projectDefaultCountry, projectDefaultLanguage};
}

LocalizationManager::Choice LocalizationManager::FindLanguage(int systemLanguage) const {
    const std::string code = GetCountryCode();
    // The first entry stays selected when no country lists the phone's code.
    const Country_SupportedLanguages* country = &supportedCountries.front();
    for (const auto& entry : supportedCountries) {
        const auto& codes = entry.country.CountryCode;
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) {
            country = &entry;
            break;
        }
    }
    for (const auto& language : country->supportedLanguages) {
        if (language.isLocalaized && language.systemLanguage == systemLanguage) return {country->country, language};
    }
    // Both defaults are returned together: a matched country without the phone's language is
    // dropped too, not paired with another of its languages.
    return {projectDefaultCountry, projectDefaultLanguage};
}

std::string LocalizationManager::GetCountryCode() {
    std::string error;
    const auto locale = phone::Current().ReadLocale(error);
    // A failed read and a locale without a country get the same answer; the error text isn't used.
    if (!locale || locale->country.empty()) return "US";
    return locale->country;
}

}  // namespace ZeluCore
