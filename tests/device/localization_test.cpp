/*
 * Tests how country and language are chosen, how sentence files are layered, how labels take on
 * fonts and styles, and how the picker changes the choice, all against the small country table in
 * kManager. The Localization fixture writes the sentence files, can swap in a phone with another
 * locale, and starts the manager in a scene of its own. The choice is kept in the phone's
 * preferences, so tests that depend on it clear or fill them before Start. Picker adds a language
 * scene on top of a home scene and taps its cubes.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "device/localization/language_picker.h"
#include "device/localization/localization_manager.h"
#include "device/localization/localized_text.h"
#include "device_fixture.h"
#include "engine/storage/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "phone/phone.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::FontType;
using ZeluCore::LocalizationManager;

// English (US, first: the defaults), Hebrew (IL), and Switzerland with German, French and an Italian that is not
// ready yet.
constexpr const char* kManager = R"({"name": "Localization", "components": [{"type": "ZeluCore::LocalizationManager",
  "supportedCountries": [
    {"country": {"title": "USA", "flagAssetName": "us", "CountryCode": ["US"]},
     "supportedLanguages": [{"systemLanguage": 10, "languageKey": "localizedText_en"}]},
    {"country": {"title": "Israel", "flagAssetName": "il", "CountryCode": ["IL"]},
     "supportedLanguages": [{"systemLanguage": 17, "languageKey": "localizedText_he", "fontType": "Hebrew",
                             "isRTL": true}]},
    {"country": {"title": "Switzerland", "flagAssetName": "ch", "CountryCode": ["CH"]},
     "supportedLanguages": [{"systemLanguage": 15, "languageKey": "localizedText_de"},
                            {"systemLanguage": 14, "languageKey": "localizedText_fr"},
                            {"systemLanguage": 21, "languageKey": "localizedText_it", "isLocalaized": false}]}],
  "localizationFonts": [{"key": "English", "defaultFont": "Comfortaa", "defaultFontStyle": "Bold"},
                        {"key": "Hebrew", "defaultFont": "Noto Sans Hebrew"}]}]})";

class Localization : public DeviceTest {
protected:
    Localization() {
        // The key "yes" has a different value in each file and "only_en" stands in one file alone,
        // so a looked-up sentence shows which file it came from.
        Write("ZeluCore/Localization/localizedText_en.json",
              R"({"items": [{"key": "yes", "value": "Yes"}, {"key": "no", "value": "No"},
                            {"key": "only_en", "value": "English only"}]})");
        Write("Localization/localizedText_en.json", R"({"items": [{"key": "yes", "value": "Yes!"}]})");
        Write("ZeluCore/Localization/localizedText_he.json", R"({"items": [{"key": "yes", "value": "כן"}]})");
        Write("ZeluCore/Localization/localizedText_de.json", R"({"items": [{"key": "yes", "value": "Ja"}]})");
    }

    void SetPhone(const char* language, const char* country, int systemLanguage) {
        // The stream is a temporary, closed at the end of this statement, so phone.json is
        // complete before the phone that should take its locale from it is built.
        std::ofstream(phoneFolder() / "phone.json")
            << nlohmann::json{{"language", language}, {"country", country}, {"systemLanguage", systemLanguage}}.dump();
        phone::desktop::DesktopPhone::Options options;
        options.folder = phoneFolder();
        options.explicitFolder = true;
        options.self.packageId = kSelf;
        // This replaces the current phone, so a reference to the earlier phone's preferences must
        // not be used afterwards. The tests ask phone::Current() again after each SetPhone.
        phone::SetCurrent(std::make_unique<phone::desktop::DesktopPhone>(std::move(options)));
    }

    /// The manager in "Start"; then, when given, objects in the scene "Next", created once sentences are loaded.
    LocalizationManager& Start(const std::string& next = "") {
        // The argument next is a comma-separated list of objects without the outer brackets, which
        // are added here.
        SetScenes(
            {{"Start", std::string(R"({"objects": [)") + kManager + "]}"}, {"Next", R"({"objects": [)" + next + "]}"}});
        scenes().Load("Start");
        world().Step();
        world().Step();
        if (!next.empty()) {
            scenes().Load("Next");
            world().Step();
        }
        // The manager outlives the change from "Start" to "Next", so callers may go on using this
        // reference until they destroy its object.
        return *LocalizationManager::instance;
    }
    // Joins both halves of the choice for one comparison, as in "Israel/localizedText_he".
    std::string Chosen() {
        const auto& manager = *LocalizationManager::instance;
        return manager.currentCountry.title + "/" + manager.currentLanguage.languageKey;
    }
};

TEST_F(Localization, TheFirstRunFollowsThePhoneAndTheChoiceIsKept) {
    struct Case {
        const char* language;
        const char* country;
        int systemLanguage;
        const char* chosen;
    };
    // In the third case BR is not in the table, so only the USA's languages are searched; they
    // hold 10 but not 17, and the defaults result. In the last case Switzerland does list 21, but
    // as not localized, so the choice falls back to the USA and not to another Swiss language.
    const Case cases[] = {
        {"he", "IL", 17, "Israel/localizedText_he"},
        {"fr", "CH", 14, "Switzerland/localizedText_fr"},
        {"he", "BR", 17, "USA/localizedText_en"},  // an unknown country looks in the first one only
        {"it", "CH", 21, "USA/localizedText_en"},  // a language that is not ready gives the defaults
    };
    for (const auto& [language, country, systemLanguage, chosen] : cases) {
        SetPhone(language, country, systemLanguage);
        // Every round saves its choice, and a saved choice wins over the phone, so without this
        // the second round would still find the first one's result.
        phone::Current().preferences().DeleteAll();
        Start();
        EXPECT_EQ(Chosen(), chosen) << language << "-" << country;
        // Saved is the country's title, the part before the slash: "Israel/localizedText_he" is
        // cut to "Israel".
        EXPECT_EQ(phone::Current().preferences().GetString(LocalizationManager::kCountryKey),
                  std::string(chosen).substr(0, std::string(chosen).find('/')));
        // The manager does not go away with its scene, so it is destroyed by hand, and the step
        // lets that take effect before the next round starts a new one.
        engine::Destroy(LocalizationManager::instance->object());
        world().Step();
    }

    // Later runs keep the saved choice whatever the phone says.
    SetPhone("he", "IL", 17);
    auto& prefs = phone::Current().preferences();
    prefs.SetString(LocalizationManager::kCountryKey, "Switzerland");
    // 15 is the table's number for German, while the phone asks for Hebrew in Israel, so the two
    // sources cannot be confused.
    prefs.SetInt(LocalizationManager::kLanguageKey, 15);
    Start();
    EXPECT_EQ(Chosen(), "Switzerland/localizedText_de");
}

TEST_F(Localization, ASavedChoiceThatTheTableLacksGivesTheDefaults) {
    SetPhone("he", "IL", 17);
    // Three ways to miss: a country that is not in the table, though language 10 is; a known
    // country without language 30; and a listed pair, Switzerland with 21, that is marked as not
    // localized.
    const std::pair<const char*, int> saved[] = {{"Atlantis", 10}, {"Switzerland", 30}, {"Switzerland", 21}};
    for (const auto& [country, language] : saved) {
        auto& prefs = phone::Current().preferences();
        prefs.SetString(LocalizationManager::kCountryKey, country);
        prefs.SetInt(LocalizationManager::kLanguageKey, language);
        Start();
        EXPECT_EQ(Chosen(), "USA/localizedText_en") << country << " " << language;
        EXPECT_EQ(prefs.GetString(LocalizationManager::kCountryKey), "USA") << "the defaults are saved";
        engine::Destroy(LocalizationManager::instance->object());
        world().Step();
    }
}

TEST_F(Localization, SentencesLayerTheGameOverTheFrameworkAndTheChoiceOverTheDefault) {
    auto& manager = Start();
    EXPECT_EQ(manager.GetLocalizedSentence("yes").sentence, "Yes!");
    const auto& countries = manager.supportedCountries;
    // From here a lookup tries Hebrew, then the English default, then returns the key itself. The
    // font goes with the language that supplied the sentence: "only_en" comes back with the
    // English font although Hebrew is chosen, so its letters are not drawn with the Hebrew one.
    manager.SetLanguage(countries[1].country, countries[1].supportedLanguages[0]);
    EXPECT_EQ(manager.GetLocalizedSentence("yes").sentence, "כן");
    EXPECT_EQ(manager.GetLocalizedSentence("yes").fontType, FontType::Hebrew);
    EXPECT_EQ(manager.GetLocalizedSentence("only_en").sentence, "English only");
    EXPECT_EQ(manager.GetLocalizedSentence("only_en").fontType, FontType::English);
    const auto missing = manager.GetLocalizedSentence("no_such_key");
    EXPECT_EQ(missing.sentence, "no_such_key");
    EXPECT_EQ(missing.fontType, FontType::English);
    // SetLanguage also saves the choice: 17 is the number of Hebrew in the table.
    EXPECT_EQ(phone::Current().preferences().GetInt(LocalizationManager::kLanguageKey), 17);
}

TEST_F(Localization, ALabelKeepsItsOwnStyleAcrossFontChanges) {
    auto& manager = Start(R"({"name": "Title", "components": [
        {"type": "RectTransform"}, {"type": "Label", "fontStyle": "Italic", "alignment": "UpperLeft"},
        {"type": "ZeluCore::LocalizedText", "key": "yes", "ignoreRTL": true, "rtlData": {"align": true}}]},
      {"name": "Plain", "components": [
        {"type": "RectTransform"}, {"type": "Label", "fontStyle": "Normal"},
        {"type": "ZeluCore::LocalizedText", "key": "no"}]})");
    // ChangeText alters the label in place, so this reference shows the result of each later call.
    auto& title = *scenes().Find("Title")->Get<engine::ui::Label>();
    auto& localized = *scenes().Find("Title")->Get<ZeluCore::LocalizedText>();
    EXPECT_EQ(title.text, "Yes!");

    // The Hebrew font entry names no style of its own while the English one names Bold. Going to
    // Hebrew and back therefore tests that the authored Italic survives both kinds of entry.
    localized.ChangeText("כן", FontType::Hebrew);
    EXPECT_EQ(title.font, "Noto Sans Hebrew");
    EXPECT_EQ(title.fontStyle, engine::ui::FontStyle::Italic);
    localized.ChangeText("Yes", FontType::English);
    EXPECT_EQ(title.font, "Comfortaa");
    EXPECT_EQ(title.fontStyle, engine::ui::FontStyle::Italic) << "the authored style comes back";

    auto& plain = *scenes().Find("Plain")->Get<ZeluCore::LocalizedText>();
    // The same round trip for a label authored as Normal, which has no style of its own to defend:
    // it ends up Bold, from the English entry.
    plain.ChangeText("לא", FontType::Hebrew);
    plain.ChangeText("No", FontType::English);
    EXPECT_EQ(scenes().Find("Plain")->Get<engine::ui::Label>()->fontStyle, engine::ui::FontStyle::Bold)
        << "a normal label takes the English font's own style";

    manager.SetLanguage(manager.supportedCountries[1].country, manager.supportedCountries[1].supportedLanguages[0]);
    // The sentence now brings its Hebrew text and font with it. UpperLeft turns into UpperRight:
    // the side is swapped and the vertical place stays.
    localized.ChangeText(manager.GetLocalizedSentence("yes"));
    EXPECT_EQ(title.alignment, engine::text::Alignment::UpperRight) << "a plain label aligns to Hebrew's side";
}

}  // namespace
}  // namespace test

namespace test {
namespace {

using ZeluCore::FlagCubeController;

class Picker : public Localization {
protected:
    Picker() {
        // The base constructor has already written this path, so this later write decides what the
        // framework's English file holds. The {0} is filled with a country's number of languages.
        Write("ZeluCore/Localization/localizedText_en.json",
              R"({"items": [{"key": "languages", "value": "{0} languages"}]})");
        // The controller's fields name children of the cube, and "." is the cube's own object,
        // which carries the Button. Selected starts inactive, so finding it active means that the
        // controller turned it on.
        Write("Cube.template", R"({"name": "Cube", "components": [{"type": "RectTransform"},
            {"type": "Button"},
            {"type": "ZeluCore::FlagCubeController", "flag": "Flag", "text": "Text", "button": ".",
             "selected": "Selected", "soon": "Soon", "langsCountText": "Count"}],
          "children": [{"name": "Flag", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                       {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                       {"name": "Selected", "active": false, "components": [{"type": "RectTransform"}]},
                       {"name": "Soon", "components": [{"type": "RectTransform"}]},
                       {"name": "Count", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [400, 60]},
                         {"type": "Label"}, {"type": "ZeluCore::LocalizedText", "key": "languages"}]}]})");
        SetScenes({{"Start", std::string(R"({"objects": [)") + kManager + "]}"},
                   {"Home", R"({"objects": [{"name": "Here", "components": []}]})"},
                   {"Languages", R"({"objects": [
                      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
                        {"name": "Flags", "components": [{"type": "RectTransform"}]},
                        {"name": "Back", "active": false, "components": [{"type": "RectTransform"}]}]},
                      {"name": "Languages", "components": [{"type": "ZeluCore::LanguagesController",
                        "BlueprintFlagCube": "Cube", "FlagsContainer": "Canvas/Flags",
                        "backButton": "Canvas/Back"}]}]})"}});
        scenes().Load("Start");
        world().Step();
        world().Step();
        scenes().Load("Home");
        world().Step();
        // Additive keeps "Home" loaded underneath, so the tests can tell whether closing the
        // picker reloads that scene or leaves it alone.
        scenes().Load("Languages", engine::LoadMode::Additive);
        world().Run(2);
    }
    // Collects the cubes in the order of the container's children. A tap may refill the container,
    // so the list is fetched again after one and old pointers are not used.
    std::vector<FlagCubeController*> Cubes() {
        std::vector<FlagCubeController*> cubes;
        for (const auto& child : scenes().Find("Canvas/Flags")->children()) {
            cubes.push_back(child->Get<FlagCubeController>());
        }
        return cubes;
    }
};

TEST_F(Picker, ACountryWithSeveralLanguagesOpensIntoOneCubePerLanguage) {
    auto cubes = Cubes();
    // Three countries give three cubes, and later the three Swiss languages give three again. The
    // size alone does not show that the picker moved on; the languageKey checked below does.
    ASSERT_EQ(cubes.size(), 3u);
    EXPECT_TRUE(cubes[0]->selected->activeSelf()) << "the current country";
    auto* count = cubes[2]->langsCountText->Get<engine::ui::Label>();
    // The count takes in Italian, though it cannot be chosen yet.
    EXPECT_EQ(count->text, "3 languages");

    cubes[2]->OnTap();
    world().Step();
    cubes = Cubes();
    ASSERT_EQ(cubes.size(), 3u);
    EXPECT_EQ(cubes[2]->languages.at(0).languageKey, "localizedText_it");
    EXPECT_FALSE(cubes[2]->button->Get<engine::ui::Selectable>()->interactable) << "not ready yet";
    EXPECT_TRUE(cubes[2]->soon->activeSelf());
    EXPECT_TRUE(scenes().Find("Canvas/Back")->activeSelf());

    cubes[0]->OnTap();  // German
    world().Run(2);
    EXPECT_EQ(Chosen(), "Switzerland/localizedText_de");
    EXPECT_FALSE(scenes().Named("Languages")) << "the scene below is loaded again, alone";
    EXPECT_TRUE(scenes().Named("Home"));
}

TEST_F(Picker, TappingTheCurrentLanguageOnlyCloses) {
    // The Ref follows this one object and turns false once it is destroyed. Looking up "Here" by
    // name would not do, because a reloaded scene would have a new object of that name.
    const engine::Ref<engine::Object> here(scenes().Find("Here"));
    // The first cube is the USA, which has a single language, so the tap needs no second page.
    Cubes()[0]->OnTap();
    world().Run(2);
    EXPECT_FALSE(scenes().Named("Languages"));
    EXPECT_TRUE(here) << "nothing was reloaded";
    EXPECT_EQ(Chosen(), "USA/localizedText_en");
}

}  // namespace
}  // namespace test
