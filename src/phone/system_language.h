#pragma once

#include <string>
#include <string_view>

// The engine's numbers of the system languages (0 Afrikaans ... 42 Unknown) and their two-letter codes.
namespace phone {

inline constexpr int kUnknownSystemLanguage = 42;

/// The code of a system-language number: the two Chinese scripts, Unknown and numbers outside the table give "en".
std::string CodeOfSystemLanguage(int systemLanguage);
/// The number of a language code ("he", also the legacy "iw"); Unknown for a code the table lacks. A region
/// decides between the Chinese scripts: "TW", "HK" and "MO" write traditional characters.
int SystemLanguageOf(std::string_view code, std::string_view region = {});

}  // namespace phone
