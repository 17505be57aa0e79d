#pragma once

#include <string>

namespace ZeluCore {

/// The device's two-letter language and country codes, as the cloud and the features send them; independent of
/// the language picked in the app. Computed once from the phone's locale and kept until `OnGameResume`. Failures
/// fall back to the system language's code and "US", with an error log. Main thread only.
class LocalizationInfo {
public:
    static void GetLanguageCodeAndCountryCode(std::string& languageCode, std::string& countryCode);
    /// Drops the cached pair; the app calls it on every resume.
    static void OnGameResume();
    /// The code of the phone's system language.
    static std::string GetLanguageCodeFromSystemLanguage();
    /// The code of an engine system-language number (0 Afrikaans ... 42 Unknown); "en" for unknown numbers.
    static std::string GetLanguageCodeFromSystemLanguage(int systemLanguage);

private:
    static void GetLanguageCodeAndCountryCodeInternal(std::string& languageCode, std::string& countryCode);
    static inline std::string _cachedLanguageCode;
    static inline std::string _cachedCountryCode;
};

}  // namespace ZeluCore
