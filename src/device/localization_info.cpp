/*
 * Answers the device's language and country from a static cache. An empty half sends the request
 * to the phone's locale, whose result is written straight into the cache before it is copied out.
 * When the locale can't be read or lacks a half, the pair is built from the system language and
 * the default country instead.
 */
#include "device/localization_info.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "phone/phone.h"
#include "phone/system_language.h"

namespace ZeluCore {
namespace {

constexpr const char* kDefaultCountry = "US";

// Android's legacy codes, tested in this order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kLegacyCodes = {
    {{"iw", "he"}, {"ji", "yi"}, {"in", "id"}}};

}  // namespace

void LocalizationInfo::GetLanguageCodeAndCountryCode(std::string& languageCode, std::string& countryCode) {
    // One empty half refreshes both, so a language is not kept beside a country from an earlier
    // read.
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
    return phone::CodeOfSystemLanguage(systemLanguage);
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
    // The halves are replaced together: "fr" with an empty country gives the system language's
    // code with "US", and the "fr" read here is dropped.
    if (locale->language.empty() || locale->country.empty()) {
        languageCode = GetLanguageCodeFromSystemLanguage();
        countryCode = kDefaultCountry;
        return;
    }
    languageCode = locale->language;
    countryCode = locale->country;
    // Only the language is mapped: "iw" with "IL" leaves as "he" with "IL". The fallbacks above
    // return before this step.
    for (const auto& [legacy, current] : kLegacyCodes) {
        if (languageCode == legacy) {
            languageCode = current;
            break;
        }
    }
}

}  // namespace ZeluCore
