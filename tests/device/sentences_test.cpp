// The game's sentences as shipped: every language of the table says everything English says, and every letter of
// its sentences is in the font its writing system is shown in, so that no text shows a box.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/utf8.h"
#include "engine/text/font_library.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

/// A language file's sentences by key.
std::map<std::string, std::string> Sentences(const std::string& languageKey) {
    std::map<std::string, std::string> sentences;
    const Json file = ReadJson(fs::path(ZELU_RESOURCES) / "ZeluCore" / "Localization" / (languageKey + ".json"));
    if (!file.is_object()) return sentences;
    for (const auto& item : file["items"]) sentences[item["key"]] = item["value"];
    return sentences;
}

TEST(Sentences, EveryLanguageSaysItAllInItsOwnFont) {
    const Json manager =
        ReadJson(fs::path(ZELU_RESOURCES) / "ZeluCore" / "Services" / "LocalizationManager.template")["components"][0];
    ASSERT_TRUE(manager.is_object());
    std::map<std::string, std::string> fonts;
    for (const auto& font : manager["localizationFonts"]) fonts[font["key"]] = font["defaultFont"];
    const auto english = Sentences("localizedText_en");
    ASSERT_FALSE(english.empty());

    engine::text::FontLibrary library;
    std::set<std::string> fontTypes, seen;
    for (const auto& entry : manager["supportedCountries"]) {
        for (const auto& language : entry["supportedLanguages"]) {
            if (!language.value("isLocalaized", true)) continue;
            const std::string key = language["languageKey"], fontType = language["fontType"];
            fontTypes.insert(fontType);
            if (!seen.insert(key).second) continue;
            ASSERT_TRUE(fonts.contains(fontType)) << key << ": " << fontType;
            const auto face = library.Find(fonts[fontType], true, false);
            ASSERT_TRUE(face) << fonts[fontType] << " is installed";
            const auto sentences = Sentences(key);
            for (const auto& [sentenceKey, _] : english) {
                EXPECT_TRUE(sentences.contains(sentenceKey) && !sentences.at(sentenceKey).empty())
                    << key << " lacks " << sentenceKey;
            }
            for (const auto& [sentenceKey, sentence] : sentences) {
                for (std::size_t at = 0; at < sentence.size();) {
                    const char32_t code = engine::utf8::Decode(sentence, at);
                    // Its own letters in its own font; ASCII punctuation and digits may come from a fallback.
                    const bool covered =
                        library.Covers(face.face, code) || (code < 0x80 && library.FallbackFor(code, true, false));
                    EXPECT_TRUE(covered) << key << " " << sentenceKey << ": " << fonts[fontType] << " lacks U+"
                                         << std::hex << static_cast<unsigned>(code);
                }
            }
        }
    }
    EXPECT_EQ(fontTypes.size(), 7u) << "every writing system the game knows is in use";
    EXPECT_GE(seen.size(), 20u);
}

}  // namespace
}  // namespace test
