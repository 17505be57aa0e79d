#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/registry.h"
#include "engine/ui/label.h"

// The records of the language table: countries, their languages, and the fonts per writing system.
namespace ZeluCore {

/// The font a language needs. Every label is authored in `English`.
enum class FontType {
    English = 0,
    Hebrew = 1,
    Russian = 2,
    Japanese = 3,
    Chinese_Simplified = 4,
    Chinese_Traditional = 5,
    Thai = 6,
};
constexpr auto EnumNames(FontType) {
    return std::to_array<std::pair<std::string_view, FontType>>({{"English", FontType::English},
                                                                 {"Hebrew", FontType::Hebrew},
                                                                 {"Russian", FontType::Russian},
                                                                 {"Japanese", FontType::Japanese},
                                                                 {"Chinese_Simplified", FontType::Chinese_Simplified},
                                                                 {"Chinese_Traditional", FontType::Chinese_Traditional},
                                                                 {"Thai", FontType::Thai}});
}

/// The engine's system-language numbers that the framework names.
namespace SystemLanguage {
inline constexpr int Arabic = 1;
inline constexpr int Hebrew = 17;
inline constexpr int Unknown = 42;
}  // namespace SystemLanguage

/// A country of the table. Its `title` is unique and is what the saved choice names.
struct Country {
    static void Describe(engine::Type<Country>& type);

    std::string title;
    /// The flag's sprite under "ZeluCore/Art/flags/".
    std::string flagAssetName;
    /// The device country codes that select this country.
    std::vector<std::string> CountryCode;

    bool operator==(const Country& other) const { return title == other.title; }
    bool operator==(std::string_view other) const { return title == other; }
};

struct SupportedLanguage {
    static void Describe(engine::Type<SupportedLanguage>& type);

    /// The engine's system-language number.
    int systemLanguage = SystemLanguage::Unknown;
    /// The sprite of the language's own name, under "ZeluCore/Art/flags/".
    std::string textAssetName;
    /// False: shown as coming soon and never chosen.
    bool isLocalaized = true;
    FontType fontType = FontType::English;
    /// The name of the language's files ("localizedText_en").
    std::string languageKey;
    /// Written right to left, which flips layouts.
    bool isRTL = false;
};

/// One entry of the table: a country and its languages, in the order the picker shows them.
struct Country_SupportedLanguages {
    static void Describe(engine::Type<Country_SupportedLanguages>& type);

    Country country;
    std::vector<SupportedLanguage> supportedLanguages;
};

/// The font family and the style a writing system takes.
struct LocalizationFont {
    static void Describe(engine::Type<LocalizationFont>& type);

    FontType key = FontType::English;
    std::string defaultFont;
    engine::ui::FontStyle defaultFontStyle = engine::ui::FontStyle::Normal;
};

/// A sentence and the font type of the language it came from.
struct LocalizedSentence {
    std::string sentence;
    FontType fontType = FontType::English;
};

}  // namespace ZeluCore
