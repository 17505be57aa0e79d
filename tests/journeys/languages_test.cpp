// Choosing a language in the running game: the flag button on "Home" opens the picker, a tap on a country's flag
// changes the texts and their font, the back key on "Home" asks before leaving in that language, and a new process
// of the app asks in the same words, pixel for pixel. With ZELU_SHOTS set to a folder, each language leaves its
// screenshots there.
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "device/localization/language_picker.h"
#include "device/localization/localization_manager.h"
#include "drive/driver.h"
#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "phone/desktop/desktop_phone.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Json = drive::Driver::Json;

struct Language {
    const char* country;
    int systemLanguage;
    const char* font;
    /// The quit dialog's title and its yes, as the label shows them (a right-to-left text in visual order).
    const char* leaving;
    const char* yes;
    /// The caption of the country with three languages.
    const char* threeLanguages;
};

class LanguagesJourney : public ::testing::TestWithParam<Language> {
protected:
    LanguagesJourney() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        phone_ = fs::path(::testing::TempDir()) / ("languages-journey-" + std::to_string(::getpid()));
        fs::remove_all(phone_);
        phone::desktop::DesktopPhone::SetLocale(phone_, {"en", "US"});
    }
    ~LanguagesJourney() override {
        driver_.reset();
        std::error_code ignored;
        fs::remove_all(phone_, ignored);
    }

    /// The app on the phone, on "Home".
    void Start() {
        app::Options options;
        options.size = glm::ivec2(1280, 720);
        options.device = phone_;
        options.offline = true;
        std::string error;
        driver_ = drive::Driver::Open(options, ZELU_RESOURCES, error);
        ASSERT_TRUE(driver_) << error;
        Run("step 420");
        ASSERT_EQ(Run("step 1")["scene"], "Home");
    }
    Json Run(const std::string& command) {
        Json answer = driver_->Run(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
        return answer;
    }
    void Shot(const std::string& step) {
        if (const char* folder = std::getenv("ZELU_SHOTS")) {
            Run("shot " + std::string(folder) + "/language-" + GetParam().country + "-" + step + ".png");
        }
    }
    /// The screen rectangles of the active objects at `path`, in the order of the tree.
    std::vector<std::array<float, 4>> RectsOf(const std::string& path) {
        std::vector<std::array<float, 4>> rects;
        const Json tree = Run("tree");
        for (const auto& object : tree["objects"]) {
            if (object["path"] == path) rects.push_back(object["rect"].get<std::array<float, 4>>());
        }
        return rects;
    }
    void TapAt(const std::array<float, 4>& rect) {
        const auto [x, y, width, height] = rect;
        Run("down " + std::to_string(x + width / 2) + " " + std::to_string(y + height / 2));
        Run("up");
    }
    void Tap(const std::string& path) {
        const auto rects = RectsOf(path);
        ASSERT_FALSE(rects.empty()) << path << " is not on the screen";
        TapAt(rects.front());
    }
    /// The place of a country in the picker, which lays the table out in its order.
    static int PlaceOf(const std::string& country) {
        int place = 0;
        for (const auto& entry : ZeluCore::LocalizationManager::instance->supportedCountries) {
            if (entry.country.title == country) return place;
            ++place;
        }
        return -1;
    }
    static engine::ui::Label& LabelAt(const std::string& path) {
        auto* object = engine::World::Current().scenes().Find(path);
        EXPECT_NE(object, nullptr) << path;
        static engine::ui::Label none;
        auto* label = object ? object->Get<engine::ui::Label>() : nullptr;
        return label ? *label : none;
    }
    void ExpectTheQuitDialogSpeaks(const Language& language) {
        Run("back");
        Run("step 30");
        const auto& title = LabelAt("WindowManager/AndroidDialog/Panel/Ribbon/Title");
        EXPECT_EQ(title.text, language.leaving);
        EXPECT_EQ(title.font, language.font);
        const auto& yes = LabelAt("WindowManager/AndroidDialog/Panel/Yes/Label");
        EXPECT_EQ(yes.text, language.yes);
        EXPECT_EQ(yes.font, language.font);
        EXPECT_NE(LabelAt("WindowManager/AndroidDialog/Panel/Text").text.find("Zelu Pizza"), std::string::npos)
            << "the message names the game";
    }

    fs::path phone_;
    std::unique_ptr<drive::Driver> driver_;
};

/// The screen in a PNG file.
engine::render::Image Picture(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto image = engine::render::DecodeImage(bytes, error);
    EXPECT_TRUE(error.empty()) << file << ": " << error;
    return image;
}

/// Whether two pictures of the screen agree within `rect` (x, y, width, height in pixels).
bool SameWithin(const engine::render::Image& one, const engine::render::Image& other,
                const std::array<float, 4>& rect) {
    if (one.width != other.width || one.height != other.height) return false;
    const int left = std::max(0, static_cast<int>(rect[0])), top = std::max(0, static_cast<int>(rect[1]));
    const int right = std::min(one.width, static_cast<int>(rect[0] + rect[2]));
    const int bottom = std::min(one.height, static_cast<int>(rect[1] + rect[3]));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!std::equal(one.At(x, y), one.At(x, y) + engine::render::Image::kChannels, other.At(x, y)))
                return false;
        }
    }
    return right > left && bottom > top;
}

TEST_P(LanguagesJourney, AFlagTapChangesTextsAndFontForGoodAndTheQuitDialogSpeaksIt) {
    const Language& language = GetParam();
    Start();
    Tap("Canvas/Screen/LanguagesButton");
    Run("step 60");
    const auto cubes = RectsOf("LanguagesCanvas/Flags/FlagCube");
    const int place = PlaceOf(language.country);
    ASSERT_TRUE(place >= 0 && place < static_cast<int>(cubes.size())) << language.country << " is not in the picker";
    TapAt(cubes[static_cast<std::size_t>(place)]);
    Run("step 60");
    EXPECT_EQ(Run("step 1")["scene"], "Home");
    EXPECT_EQ(Run("pref zelucore_country")["value"], language.country);
    EXPECT_EQ(Run("pref zelucore_language")["value"], language.systemLanguage);

    Tap("Canvas/Screen/LanguagesButton");
    Run("step 60");
    Shot("picker");
    const engine::ui::Label* caption = nullptr;
    for (const auto& cube : engine::World::Current().scenes().Find("LanguagesCanvas/Flags")->children()) {
        const auto* flag = cube->Get<ZeluCore::FlagCubeController>();
        if (flag && flag->country.title == "Switzerland") caption = flag->langsCountText->Get<engine::ui::Label>();
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, language.threeLanguages) << "the picker speaks the language too";
    EXPECT_EQ(caption->font, language.font);
    Tap("LanguagesCanvas/Close");
    Run("step 60");

    ExpectTheQuitDialogSpeaks(language);
    const fs::path before = phone_ / "quit-before.png", after = phone_ / "quit-after.png";
    Run("shot " + before.string());
    Shot("quit");
    const auto title = RectsOf("WindowManager/AndroidDialog/Panel/Ribbon/Title");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(Run("errors")["lines"], Json::array());
    driver_.reset();

    // A new process of the app, as the phone starts it, finds the choice on the disk and asks in the same words.
    const std::string command = "printf 'step 420\\nback\\nstep 30\\nshot " + after.string() +
                                "\\npref zelucore_country\\nerrors\\nquit\\n' | '" + std::string(ZELU_PROGRAMS) +
                                "/zelu-drive' --offline --size 1280x720 --device '" + phone_.string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<Json> answers;
    for (char line[4096]; std::fgets(line, sizeof line, pipe);) answers.push_back(Json::parse(line, nullptr, false));
    ASSERT_EQ(::pclose(pipe), 0) << command;
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[3]["scene"], "Home");
    EXPECT_EQ(answers[4]["value"], language.country) << "the choice outlives the app";
    EXPECT_EQ(answers[5]["lines"], Json::array());
    EXPECT_TRUE(SameWithin(Picture(before), Picture(after), title[0]))
        << "the quit dialog's title reads the same after the restart: " << after;
    if (const char* folder = std::getenv("ZELU_SHOTS")) {
        fs::copy_file(after, fs::path(folder) / ("language-" + std::string(language.country) + "-quit-restarted.png"),
                      fs::copy_options::overwrite_existing);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, LanguagesJourney,
                         ::testing::Values(Language{"Israel", 17, "Noto Sans Hebrew", "?םיכלוה רבכ", "ןכ", "תופש 3"},
                                           Language{"Thailand", 36, "Noto Sans Thai", "จะไปแล้วเหรอ?", "ใช่", "3 ภาษา"},
                                           Language{"Japan", 22, "Noto Sans CJK JP", "もうおわり？", "はい",
                                                    "3か国語"}),
                         [](const auto& info) { return std::string(info.param.country); });

}  // namespace
}  // namespace test
