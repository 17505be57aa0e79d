/*
 * Maps system-language numbers to two-letter codes and back through one table whose index is the
 * number, with Chinese and unknown codes decided outside the table.
 */
#include "phone/system_language.h"

#include <array>

namespace phone {
namespace {

// Position carries the meaning: slot 10 is "en", so an entry inserted in the middle would renumber
// those after it.
constexpr std::array<std::string_view, 43> kCodes = {"af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en",
                                                     "et", "fo", "fi", "fr", "de", "el", "he", "hu", "is", "id", "it",
                                                     "ja", "ko", "lv", "lt", "nb", "pl", "pt", "ro", "ru", "sh", "sk",
                                                     "sl", "es", "sv", "th", "tr", "uk", "vi", "en", "en", "en"};

constexpr int kChineseSimplified = 40;
constexpr int kChineseTraditional = 41;

}  // namespace

std::string CodeOfSystemLanguage(int systemLanguage) {
    if (systemLanguage < 0 || systemLanguage >= static_cast<int>(kCodes.size())) return "en";
    return std::string(kCodes[static_cast<std::size_t>(systemLanguage)]);
}

int SystemLanguageOf(std::string_view code, std::string_view region) {
    if (code == "iw") code = "he";
    if (code == "in") code = "id";
    if (code == "zh") {
        return region == "TW" || region == "HK" || region == "MO" ? kChineseTraditional : kChineseSimplified;
    }
    // Stops before slot 40, so the trailing "en" entries are not searched; "zh" in slot 6 was
    // already answered above.
    for (std::size_t i = 0; i < kChineseSimplified; ++i) {
        if (kCodes[i] == code) return static_cast<int>(i);
    }
    return kUnknownSystemLanguage;
}

}  // namespace phone
