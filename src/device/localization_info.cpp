#include "device/localization_info.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "phone/phone.h"

namespace ZeluCore {
namespace {

// By the engine's system-language number; the two Chinese scripts and Unknown give English.
constexpr std::array<std::string_view, 43> kSystemLanguageCodes = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi", "fr",
    "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "nb", "pl", "pt", "ro",
    "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "en", "en", "en"};

constexpr const char* kDefaultCountry = "US";

// Android's legacy codes, tested in this order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kLegacyCodes = {
    {{"iw", "he"}, {"ji", "yi"}, {"in", "id"}}};

}  // namespace

void LocalizationInfo::GetLanguageCodeAndCountryCode(std::string& languageCode, std::string& countryCode) {
    if (_cachedLanguageCode.empty() || _cachedCountryCode.empty()) {
        GetLanguageCodeAndCountryCodeInternal(_cachedLanguageCode, _cachedCountryCode);
    }
    languageCode = _cachedLanguageCode;
    countryCode = _cachedCountryCode;
}

void LocalizationInfo::OnGameResume() {
    _cachedLanguageCode.clear();
    _cachedCountryCode.clear();
}

std::string LocalizationInfo::GetLanguageCodeFromSystemLanguage() {
    return GetLanguageCodeFromSystemLanguage(phone::Current().systemLanguage());
}

std::string LocalizationInfo::GetLanguageCodeFromSystemLanguage(int systemLanguage) {
    if (systemLanguage < 0 || systemLanguage >= static_cast<int>(kSystemLanguageCodes.size())) return "en";
    return std::string(kSystemLanguageCodes[static_cast<std::size_t>(systemLanguage)]);
}

void LocalizationInfo::GetLanguageCodeAndCountryCodeInternal(std::string& languageCode, std::string& countryCode) {
    std::string error;
    const auto locale = phone::Current().ReadLocale(error);
    if (!locale) {
        engine::log::Error("Failed to create CultureInfo from Android! Exception:" + error);
        languageCode = GetLanguageCodeFromSystemLanguage();
        countryCode = kDefaultCountry;
        return;
    }
    if (locale->language.empty() || locale->country.empty()) {
        languageCode = GetLanguageCodeFromSystemLanguage();
        countryCode = kDefaultCountry;
        return;
    }
    languageCode = locale->language;
    countryCode = locale->country;
    for (const auto& [legacy, current] : kLegacyCodes) {
        if (languageCode == legacy) {
            languageCode = current;
            break;
        }
    }
}

}  // namespace ZeluCore
