// The window layer in the running app, on a showcase scene, at the six kinds of screen: pop-ups stack and close
// by touch and by the back key, each gate lets only a right answer through, and the screen turns to portrait and
// back. With ZELU_SHOTS set to a folder, each step leaves a screenshot there.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/folders.h"
#include "device/localization/localization_manager.h"
#include "drive/driver.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/label.h"
#include "shell/windows/message.h"
#include "shell/windows/screen_orientation_manager.h"
#include "shell/windows/window_manager.h"
#include "showcase.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using ZeluCore::Message;
using ZeluCore::WindowManager;

// The scene behind the showcase journeys: a canvas with one picture, and the three services the
// pop-ups need. Matching by height, a 1280 by 720 screen scales the canvas by 720 / 1536, about
// 0.47, so the 3400 wide background spans some 1594 pixels and still covers the 1560 of the widest
// screen.
constexpr const char* kShowcase = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [2048, 1536],
      "matchWidthOrHeight": 1}],
   "children": [{"name": "Background", "components": [{"type": "RectTransform", "sizeDelta": [3400, 1741]},
     {"type": "Image", "sprite": "Home/background"}]}]},
  {"template": "ZeluCore/Services/LocalizationManager"},
  {"template": "ZeluCore/Services/WindowManager"},
  {"template": "ZeluCore/Services/ScreenOrientationManager"}
]})";

// One screen to run a suite on. The name ends the test's name and starts its screenshots' file
// names, so it has to be unique within a suite and made of letters and digits.
struct Screen {
    int width, height;
    const char* name;
};

// Opens the app anew for each test and closes it afterwards. Tests drive it in two ways: touches,
// keys and frames go through `Run` as driver commands, while windows are opened by calling
// `manager` directly in the same process. Frames are asked for with `step`, so a window opened by
// a call is given some before it is looked at.
class WindowLayerJourney : public ::testing::TestWithParam<Screen> {
protected:
    // An empty `resources` makes the fixture build its own showcase folder and delete it at the
    // end; a folder passed in is only borrowed and stays.
    explicit WindowLayerJourney(fs::path resources = {}) {
        owned_ = resources.empty();
        resources_ = owned_ ? ShowcaseResources("showcase", kShowcase) : resources;
        app::Options options;
        options.size = glm::ivec2(GetParam().width, GetParam().height);
        // The process id keeps test programs running side by side out of each other's phone, and
        // the folder is cleared first so that nothing saved by an earlier test is found.
        phone_ = fs::temp_directory_path() / ("zelu-showcase-phone-" + std::to_string(::getpid()));
        fs::remove_all(phone_);
        options.device = phone_;
        std::string error;
        driver_ = drive::Driver::Open(options, resources_, error);
        if (!driver_) ADD_FAILURE() << error;
        Run("step 2");
        // Read once, after the first frames. The app owns the manager, so the pointer is good only
        // as long as `driver_` lives.
        manager = WindowManager::instance;
    }
    // Any error logged during the test fails it here, even when its own expectations all held. The
    // question needs a running app, so it comes before the reset, and the folders go only once the
    // app using them is gone.
    ~WindowLayerJourney() override {
        if (driver_) {
            EXPECT_EQ(Run("errors")["lines"], nlohmann::ordered_json::array());
        }
        driver_.reset();
        if (owned_) fs::remove_all(resources_);
        fs::remove_all(phone_);
    }

    // A refused command fails the test but does not stop it, and the answer is handed back for the
    // caller to read.
    nlohmann::ordered_json Run(const std::string& command) {
        auto answer = driver_->Run(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
        return answer;
    }
    void Shot(const std::string& step) {
        // The screen's name goes into the file name, as in `Wide-message.png`, so that the runs at
        // different sizes don't overwrite each other.
        if (const char* folder = std::getenv("ZELU_SHOTS")) {
            Run("shot " + std::string(folder) + "/" + GetParam().name + "-" + step + ".png");
        }
    }
    /// The screen rectangle of the active object at `path`, or nothing.
    std::optional<std::array<float, 4>> RectOf(const std::string& path) {
        // The answer is kept in a variable because the loop walks a reference into it, which would
        // dangle on a temporary. Asking afresh each time gives the rectangles as they are now, not
        // as they were before the last step.
        const auto tree = Run("tree");
        for (const auto& object : tree["objects"]) {
            if (object["path"] == path) return object["rect"].get<std::array<float, 4>>();
        }
        return std::nullopt;
    }
    // Touches the middle of the object: a rectangle at 100, 50 of 40 by 20 is pressed at 120, 60.
    // No step is run here, so the caller steps before looking at the effect. A missing object ends
    // only this helper, not the test that called it.
    void Tap(const std::string& path) {
        const auto rect = RectOf(path);
        ASSERT_TRUE(rect) << path << " is not on the screen";
        const auto [x, y, w, h] = *rect;
        Run("down " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2));
        Run("up");
    }
    // The path must lead to a living object that carries the label itself, not on a child, as
    // neither lookup is checked.
    std::string TextOf(const std::string& path) {
        return engine::World::Current().scenes().Find(path)->Get<engine::ui::Label>()->text;
    }

    WindowManager* manager = nullptr;
    fs::path resources_;
    fs::path phone_;
    bool owned_ = true;
    std::unique_ptr<drive::Driver> driver_;
};

TEST_P(WindowLayerJourney, MessagesToastAndBlockerOpenCloseAndKeepToTheirOrder) {
    ASSERT_NE(manager, nullptr);
    int ok = 0;
    // The button's action counts its calls, so that the check for 1 below catches a second call as
    // well as a missing one.
    manager->ShowMessage(
        "Hello!", "Your pizza is in the oven.", "OK", [&] { ++ok; }, true, {}, true);
    Run("step 10");
    Shot("message");
    Run("back");
    EXPECT_TRUE(manager->AreThereAnyVisibleWindows()) << "the back key leaves a message alone";
    // The toast opens over the message that is still up, which gives the next back key two windows
    // to choose from.
    manager->OpenNotification("Saved to your photos!");
    Run("step 40");
    Shot("toast");
    Run("back");
    Run("step 40");
    EXPECT_TRUE(manager->AreThereAnyVisibleWindows()) << "the first back closed the toast only";
    Tap("WindowManager/Message/Panel/Button");
    Run("step 2");
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(manager->AreThereAnyVisibleWindows());

    manager->OpenWindow("AndroidDialog");
    Run("step 10");
    Shot("quit-dialog");
    Run("back");
    Run("step 2");
    EXPECT_FALSE(manager->AreThereAnyVisibleWindows());

    manager->ShowClickBlocker();
    Run("step 20");
    Shot("click-blocker");
    manager->HideClickBlocker();
}

TEST_P(WindowLayerJourney, TheDateGateLetsOnlyAGrownUpsYearThrough) {
    std::vector<std::string> outcomes;
    manager->OpenPerentalControlWithAction([&] { outcomes.push_back("right"); }, [&] { outcomes.push_back("wrong"); },
                                           true, "Parents");
    Run("step 10");
    // The gate has a separate window for each way the screen is held, and its name is part of
    // every key's path.
    const std::string panel =
        "WindowManager/" +
        std::string(GetParam().height > GetParam().width ? "ParentalGateDate_Portrait" : "ParentalGateDate_Landscape") +
        "/Panel";
    // A year that is too recent calls neither action and leaves the gate open. The test never
    // clears these digits, so the gate has to drop them itself before 1984 can be read as a year
    // of its own.
    for (const char digit : std::string("2024")) Tap(panel + "/Key" + digit);
    Shot("date-gate-wrong");
    Run("step 30");
    EXPECT_TRUE(outcomes.empty());
    for (const char digit : std::string("1984")) Tap(panel + "/Key" + digit);
    // Undo straight after the fourth digit must not take the answer back: were the year cut to
    // 198, no outcome would arrive.
    Tap(panel + "/Undo");
    Shot("date-gate");
    Run("step 30");
    EXPECT_THAT(outcomes, testing::ElementsAre("right"));
}

TEST_P(WindowLayerJourney, TheMathGateGivesOneTryAndPassesTheProduct) {
    std::vector<std::string> outcomes;
    const auto open = [&] {
        manager->OpenPerentalControlWithAction([&] { outcomes.push_back("right"); },
                                               [&] { outcomes.push_back("wrong"); }, false, "Store");
        Run("step 75");
    };
    const std::string gate = "WindowManager/ParentalGateMath_" +
                             std::string(GetParam().height > GetParam().width ? "Portrait" : "Landscape");
    // Works out the answer from the question on show and finds the button that carries it, or -1
    // when none does. The factors are read from the first and third characters, so both must be
    // single digits with a one-byte sign between them: 6 and 7 give 42.
    const auto rightButton = [&] {
        const std::string question = TextOf(gate + "/Body/Panel/Art/Question");
        const int product = (question[0] - '0') * (question[2] - '0');
        for (int i = 0; i < 3; ++i) {
            if (TextOf(gate + "/Body/Panel/Art/Answer" + std::to_string(i) + "/Text") == std::to_string(product))
                return i;
        }
        return -1;
    };
    // The name of the animation on the rig's track 0, or an empty string when nothing plays there.
    const auto catPlays = [&] {
        auto* rig = engine::World::Current().scenes().Find(gate + "/Body/Cat/Rig");
        const auto entry = rig->Get<engine::skeleton::SkeletonGraphic>()->state()->GetCurrent(0);
        return entry ? entry->animation().name : std::string();
    };
    open();
    Shot("math-gate");
    EXPECT_EQ(catPlays(), "Idle_Thinking") << "the cat has jumped in and idles";
    const int right = rightButton();
    ASSERT_NE(right, -1);
    // The next button round is always a different one: with the right answer on button 2, (2 + 1)
    // % 3 taps button 0.
    Tap(gate + "/Body/Panel/Art/Answer" + std::to_string((right + 1) % 3));
    Run("step 5");
    EXPECT_EQ(catPlays(), "Exit_Thinking");
    // The outcome is looked at only after these further frames, once the cat's exit has been seen
    // to start.
    Run("step 35");
    EXPECT_THAT(outcomes, testing::ElementsAre("wrong"));
    // The wrong answer used up the first gate, so a new one is opened, and its question is read
    // again rather than reusing `right`.
    open();
    Tap(gate + "/Body/Panel/Art/Answer" + std::to_string(rightButton()));
    Run("step 40");
    EXPECT_THAT(outcomes, testing::ElementsAre("wrong", "right"));
}

// Three landscape and three portrait screens, so both forms of each gate are covered. The fixtures
// derived below are suites of their own and don't run on this list.
INSTANTIATE_TEST_SUITE_P(Screens, WindowLayerJourney,
                         ::testing::Values(Screen{1024, 768, "LandscapeTablet"}, Screen{1280, 720, "Wide"},
                                           Screen{1560, 720, "VeryWide"}, Screen{768, 1024, "PortraitTablet"},
                                           Screen{720, 1280, "Tall"}, Screen{720, 1560, "VeryTall"}),
                         [](const auto& info) { return std::string(info.param.name); });

class SpeakingJourney : public WindowLayerJourney {
protected:
    // Picks a country by its title in the localization table and takes the first of its languages.
    // An unknown title fails the test but returns only from here.
    void Choose(std::string_view country) {
        auto* localization = ZeluCore::LocalizationManager::instance;
        ASSERT_NE(localization, nullptr);
        for (const auto& entry : localization->supportedCountries) {
            if (entry.country.title == country) {
                localization->SetLanguage(entry.country, entry.supportedLanguages.front());
                return;
            }
        }
        FAIL() << country << " is not in the table";
    }
};

TEST_P(SpeakingJourney, ThePopUpsSpeakTheChosenLanguage) {
    struct Case {
        const char* country;
        const char* birthYear;
        const char* error;
        const char* ok;
        const char* leaving;
    };
    // Both languages go through one run of the app, so the second round meets windows that have
    // already spoken Japanese and must now turn to German.
    for (const Case c : {Case{"Japan", "あなたの生まれた年", "エラー", "OK", "もうおわり？"},
                         Case{"Germany", "Ihr Geburtsjahr", "Fehler", "OK", "Schon gehen?"}}) {
        Choose(c.country);
        manager->OpenPerentalControlWithAction([] {}, {}, true, "Parents");
        Run("step 10");
        EXPECT_EQ(TextOf("WindowManager/ParentalGateDate_Landscape/Panel/Prompt"), c.birthYear)
            << "the gate that stays with the window layer follows a new language";
        Shot(std::string("date-gate-") + c.country);
        Run("back");
        Run("step 30");
        Message* message = manager->ShowErrorMessage("404");
        ASSERT_NE(message, nullptr);
        Run("step 10");
        EXPECT_EQ(message->title->text, c.error);
        EXPECT_EQ(message->buttonText->text, c.ok);
        EXPECT_EQ(message->text->text, "404") << "the caller's own text stays as given";
        Shot(std::string("error-") + c.country);
        // The button's handler is called directly instead of tapped, and `message` is not touched
        // again after it.
        message->OnCTAButtonClick();
        manager->ShowAndroidDialog();
        Run("step 10");
        EXPECT_EQ(TextOf("WindowManager/AndroidDialog/Panel/Ribbon/Title"), c.leaving);
        Run("back");
        Run("step 30");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SpeakingJourney, ::testing::Values(Screen{1280, 720, "Speaking"}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The real game, from its first scene.
class BackKeyJourney : public WindowLayerJourney {
protected:
    // The folder is the program's own, so it is passed in as borrowed and outlives the test.
    BackKeyJourney() : WindowLayerJourney(engine::ResourceRootBesideProgram(app::kResourceFolder)) {}
};

TEST_P(BackKeyJourney, HomeAsksBeforeTheGameQuits) {
    Run("step 420");
    ASSERT_EQ(Run("step 1")["scene"], "Home");
    // Asking for the sounds also empties the list, so the next answer holds only clips started
    // from the back key on.
    Run("sounds");
    Run("back");
    Run("step 5");
    EXPECT_TRUE(RectOf("WindowManager/AndroidDialog/Panel/Yes"));
    EXPECT_THAT(Run("sounds")["lines"], testing::Contains("Sounds/Windows/open"));
    Shot("home-back");
    // With the dialog open, the same key closes it instead of asking again; the third press below
    // has to open it once more.
    Run("back");
    Run("step 2");
    EXPECT_FALSE(RectOf("WindowManager/AndroidDialog"));
    EXPECT_THAT(Run("sounds")["lines"], testing::Contains("Sounds/Windows/close")) << "the game's default close sound";
    Run("back");
    Run("step 5");
    Tap("WindowManager/AndroidDialog/Panel/Yes");
    // Quitting is a flag on the world, and the driver still answers afterwards, which the error
    // check at the end relies on.
    EXPECT_TRUE(driver_->host().world().quitting());
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyJourney, ::testing::Values(Screen{1280, 720, "Home"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A suite of its own so that it runs only on the 1280 by 720 screen, whose numbers the test has
// written in.
class TurningJourney : public WindowLayerJourney {};

TEST_P(TurningJourney, TheWindowTurnsToPortraitAndBack) {
    auto* orientation = ZeluCore::ScreenOrientationManager::Instance;
    ASSERT_NE(orientation, nullptr);
    // Each turn adds its result here, so the list shows both that the turn succeeded and that its
    // callback came exactly once.
    std::vector<bool> finished;
    orientation->EnterPortrait([&](bool ok) { finished.push_back(ok); });
    Run("step 10");
    EXPECT_THAT(finished, testing::ElementsAre(true));
    EXPECT_EQ(driver_->host().world().screenSize(), engine::Vec2(720, 1280));
    manager->OpenPerentalControlWithAction([] {}, {}, true, "Parents");
    Run("step 20");
    Shot("turned-portrait");
    EXPECT_TRUE(RectOf("WindowManager/ParentalGateDate_Portrait/Panel/Key0")) << "the gate is rebuilt upright";
    // The upright gate is closed before turning back, so the landscape gate found at the end can
    // only come from the second opening.
    Run("back");
    Run("step 30");

    orientation->ReturnToGameOrientationIfNeeded([&](bool ok) { finished.push_back(ok); });
    Run("step 10");
    EXPECT_THAT(finished, testing::ElementsAre(true, true));
    EXPECT_EQ(driver_->host().world().screenSize(), engine::Vec2(1280, 720));
    manager->OpenPerentalControlWithAction([] {}, {}, true, "Parents");
    Run("step 20");
    Shot("turned-back");
    EXPECT_TRUE(RectOf("WindowManager/ParentalGateDate_Landscape/Panel/Key0"));
}

INSTANTIATE_TEST_SUITE_P(Screens, TurningJourney, ::testing::Values(Screen{1280, 720, "Turning"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
