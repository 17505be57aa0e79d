#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "drive/driver.h"

namespace test {
namespace {

using Json = nlohmann::ordered_json;

/// A number from the environment, or `fallback`.
long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// A toddler on the screen: taps, drags and flicks with up to five fingers, fingers left on the glass across scene
// changes, the back key, the app sent away and brought back, and links, mixed with enough sensible play (the play
// button, the chef in the middle, skip and next) to reach every stage of the game. Each run is one seed at one
// screen size; a failure names both, and ZELU_MONKEY_SEED and ZELU_MONKEY_SIZE replay it. ZELU_MONKEY_SECONDS sets
// the simulated time of each run (short by default, so that the tests stay quick).
class Monkey {
public:
    Monkey(drive::Driver& driver, std::uint32_t seed, glm::ivec2 size) : driver_(driver), random_(seed), size_(size) {}

    /// Plays until `seconds` of game time have passed; false at the first fault, described in `fault`.
    bool Play(double seconds, std::string& fault) {
        const double end = Time() + seconds;
        while (Time() < end && fault_.empty()) {
            if (Chance(0.3)) {
                Sensible();
            } else {
                Chaos();
            }
            CheckErrors();
        }
        ReleaseAll();
        CheckErrors();
        fault = fault_;
        return fault_.empty();
    }

    /// Back to "Home" by its buttons and the back key, then a whole pizza on skips up to the snapshot; false when
    /// the game can't be led there, with where it stuck in `fault`.
    bool FinishAPizza(std::string& fault) {
        ReleaseAll();
        Do("resume");
        for (int tries = 0; Scene() != "Home" && tries < 20 && fault_.empty(); ++tries) {
            if (!CloseWindow() && !TapButton("Home")) Do("back");
            Do("step 120");
        }
        if (fault_.empty() && Scene() != "Home") fault_ = "cannot get back to Home from " + Scene();
        for (int tries = 0; Scene() != "NewSnapshot" && tries < 60 && fault_.empty(); ++tries) {
            Sensible();
            Do("step 60");
        }
        if (fault_.empty() && Scene() != "NewSnapshot") fault_ = "no pizza finished; stuck in " + Scene();
        CheckErrors();
        fault = fault_;
        return fault_.empty();
    }

    const std::set<std::string>& scenes() const { return scenes_; }

private:
    struct Target {
        std::string path;
        float x, y;
        float area;
    };

    Json Do(const std::string& command) {
        // ZELU_MONKEY_TRACE=1 shows each command and the scene it left, to see how a seed went wrong.
        static const bool trace = std::getenv("ZELU_MONKEY_TRACE") != nullptr;
        Json answer = driver_.Run(command);
        if (trace && command != "tree") std::cerr << command << " -> " << answer["scene"].get<std::string>() << '\n';
        if (!answer["ok"].get<bool>() && fault_.empty()) fault_ = command + ": " + answer.dump();
        scenes_.insert(answer["scene"].get<std::string>());
        return answer;
    }
    std::string Scene() { return Do("step 0")["scene"].get<std::string>(); }
    double Time() { return Do("step 0")["time"].get<double>(); }
    void CheckErrors() {
        const Json lines = Do("errors")["lines"];
        if (!lines.empty() && fault_.empty()) fault_ = "errors logged: " + lines.dump();
    }

    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    std::string Point() {
        return std::to_string(Between(0, size_.x - 1)) + " " + std::to_string(Between(0, size_.y - 1));
    }
    std::string At(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }

    /// The buttons on the screen, from the driver's tree.
    std::vector<Target> Buttons() {
        std::vector<Target> buttons;
        const Json tree = Do("tree");
        for (const auto& object : tree["objects"]) {
            const auto& components = object["components"];
            // Button and its kinds (NextButton and the like).
            if (std::none_of(components.begin(), components.end(),
                             [](const Json& name) { return name.get<std::string>().ends_with("Button"); })) {
                continue;
            }
            const auto& rect = object["rect"];
            const float x = rect[0].get<float>() + rect[2].get<float>() / 2;
            const float y = rect[1].get<float>() + rect[3].get<float>() / 2;
            if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) continue;
            buttons.push_back({object["path"].get<std::string>(), x, y, rect[2].get<float>() * rect[3].get<float>()});
        }
        return buttons;
    }
    /// Taps the first button whose name holds `word` with a finger that is free; false when there is none.
    bool TapButton(const std::string& word) {
        for (const Target& button : Buttons()) {
            const auto name = button.path.substr(button.path.rfind('/') + 1);
            if (name.find(word) == std::string::npos) continue;
            Tap(button.x, button.y);
            return true;
        }
        return false;
    }
    /// Taps the object at `path` when it is on the screen; false when it is not.
    bool TapObject(const std::string& path) {
        for (const auto& object : Do("tree")["objects"]) {
            if (object["path"] != path) continue;
            const auto& rect = object["rect"];
            Tap(rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2);
            return true;
        }
        return false;
    }
    /// Answers "no" to a window open over the scene (the quit question, a parental gate), or closes it; false when
    /// none is open.
    bool CloseWindow() {
        auto buttons = Buttons();
        std::erase_if(buttons, [](const Target& button) { return !button.path.starts_with("WindowManager/"); });
        if (buttons.empty()) return false;
        for (const char* word : {"/No", "Close", "Back"}) {
            for (const Target& button : buttons) {
                if (button.path.find(word) == std::string::npos) continue;
                Tap(button.x, button.y);
                Do("step 30");
                return true;
            }
        }
        Do("back");
        Do("step 30");
        return true;
    }
    int FreeFinger() {
        for (int finger = Between(0, kFingers - 1);; finger = (finger + 1) % kFingers) {
            if (!held_.contains(finger)) return finger;
        }
    }
    void Tap(float x, float y) {
        if (held_.size() == kFingers) ReleaseAll();
        const std::string finger = std::to_string(FreeFinger());
        Do("down " + At(x, y) + " " + finger);
        Do("up " + finger);
    }
    void ReleaseAll() {
        for (const int finger : held_) Do("up " + std::to_string(finger));
        held_.clear();
    }

    /// What a child who knows the game would press next.
    void Sensible() {
        if (CloseWindow()) return;
        const std::string scene = Scene();
        if (scene == "Home") {
            TapButton("PlayButton");
        } else if (scene == "Select") {
            // The chef in focus is the biggest card.
            const auto buttons = Buttons();
            const auto card = std::max_element(buttons.begin(), buttons.end(),
                                               [](const Target& a, const Target& b) { return a.area < b.area; });
            if (card != buttons.end()) Tap(card->x, card->y);
        } else if (scene == "PreparationPhaseOne") {
            TapButton("Skip");
        } else if (scene == "PreparationPhaseTwo") {
            // The first stage's pizza shape on the left (later stages ignore a tap there), then next.
            Tap(size_.x / 2.0F - 400 * size_.x / 2048.0F, size_.y / 2.0F - 8 * size_.x / 2048.0F);
            Do("step 30");
            TapButton("Next");
        } else if (scene == "NewSnapshot") {
            TapButton(Chance(0.3) ? "Save" : "PlayNext");
        } else if (scene == "BackgroundMaker") {
            // The pizzeria is done: the menu, then home, which keeps its picture and shows the end card.
            if (TapObject("UICanvas/HamburgerMenu")) Do("step 70");
            TapObject("UICanvas/HomeButton");
        } else if (scene == "BackgroundMakerSnapshot") {
            TapObject("Canvas/Layout/Home");
        } else if (scene == "Languages") {
            Do("back");
        }
        Do("step " + std::to_string(Between(20, 150)));
    }

    /// What a child who doesn't would do.
    void Chaos() {
        switch (Between(0, 9)) {
            case 0:
            case 1: {  // a tap anywhere, or on a button
                const auto buttons = Chance(0.5) ? Buttons() : std::vector<Target>{};
                if (buttons.empty()) {
                    if (held_.size() == kFingers) ReleaseAll();
                    const std::string finger = std::to_string(FreeFinger());
                    Do("down " + Point() + " " + finger);
                    Do("up " + finger);
                } else {
                    const Target& button = buttons[Between(0, static_cast<int>(buttons.size()) - 1)];
                    Tap(button.x, button.y);
                }
                break;
            }
            case 2:
            case 3: {  // a drag or a flick
                if (held_.size() == kFingers) ReleaseAll();
                const std::string finger = std::to_string(FreeFinger());
                Do("down " + Point() + " " + finger);
                const int moves = Chance(0.3) ? Between(1, 3) : Between(4, 40);
                for (int i = 0; i < moves; ++i) {
                    Do("move " + Point() + " " + finger);
                    if (Chance(0.1)) Do("step " + std::to_string(Between(1, 10)));
                }
                Do("up " + finger);
                break;
            }
            case 4: {  // a finger put down and left there
                if (held_.size() == kFingers) break;
                const int finger = FreeFinger();
                Do("down " + Point() + " " + std::to_string(finger));
                held_.insert(finger);
                break;
            }
            case 5:  // held fingers move, or one lifts
                for (const int finger : held_) Do("move " + Point() + " " + std::to_string(finger));
                if (!held_.empty() && Chance(0.5)) {
                    const int finger = *held_.begin();
                    Do("up " + std::to_string(finger));
                    held_.erase(finger);
                }
                break;
            case 6:
                Do("back");
                break;
            case 7:  // the app sent away and brought back, or left away for a while
                Do("pause");
                Do("step " + std::to_string(Between(0, 120)));
                Do("resume");
                break;
            case 8: {
                static const std::vector<std::string> links = {
                    "zelupizza://",
                    "zelupizza://no-token",
                    "zelupizza://?garbage.garbage.garbage",
                    "zelupizza://?eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9.e30.x",
                    "other://x",
                    "zelupizza:%%%"};
                Do("link " + links[Between(0, static_cast<int>(links.size()) - 1)]);
                break;
            }
            default:
                Do("step " + std::to_string(Between(1, 200)));
        }
    }

    static constexpr std::size_t kFingers = 5;
    drive::Driver& driver_;
    std::mt19937 random_;
    glm::ivec2 size_;
    std::set<int> held_;
    std::set<std::string> scenes_;
    std::string fault_;
};

class MonkeyJourney : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(MonkeyJourney, StandsAToddlerAndStillLeadsToAFinishedPizza) {
    const glm::ivec2 size = GetParam();
    const std::string name = std::to_string(size.x) + "x" + std::to_string(size.y);
    if (const char* only = std::getenv("ZELU_MONKEY_SIZE"); only != nullptr && name != only) GTEST_SKIP();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const long first = FromEnvironment("ZELU_MONKEY_SEED", 1);
    const long runs = FromEnvironment("ZELU_MONKEY_RUNS", 1);
    const double seconds = static_cast<double>(FromEnvironment("ZELU_MONKEY_SECONDS", 10));
    std::set<std::string> scenes;
    for (long seed = first; seed < first + runs; ++seed) {
        const std::string replay = "ZELU_MONKEY_SEED=" + std::to_string(seed) + " ZELU_MONKEY_SIZE=" + name;
        std::cerr << "monkey: " << replay << '\n';  // before it starts, so that even a crash names its seed
        app::Options options;
        options.size = size;
        options.seed = static_cast<std::uint32_t>(seed);
        options.offline = true;
        // A phone of this run's own: other test programs may play the same seed at the same time.
        options.device = std::filesystem::path(::testing::TempDir()) /
                         ("monkey-" + name + "-" + std::to_string(seed) + "-" + std::to_string(::getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(options.device, ignored);
        std::string error;
        auto driver = drive::Driver::Open(options, ZELU_RESOURCES, error);
        ASSERT_TRUE(driver) << error;
        Monkey monkey(*driver, static_cast<std::uint32_t>(seed), size);
        std::string fault;
        EXPECT_TRUE(monkey.Play(seconds, fault)) << replay << ": " << fault;
        EXPECT_TRUE(fault.empty() && monkey.FinishAPizza(fault)) << replay << " (a dead end): " << fault;
        scenes.insert(monkey.scenes().begin(), monkey.scenes().end());
        if (!fault.empty()) break;  // the phone stays, to be looked at
        driver.reset();
        std::filesystem::remove_all(options.device, ignored);
    }
    for (const char* stage :
         {"Home", "Select", "PreparationPhaseOne", "PreparationPhaseTwo", "EatingPizza", "NewSnapshot"}) {
        EXPECT_TRUE(scenes.contains(stage)) << "the monkey never reached " << stage;
    }
}

INSTANTIATE_TEST_SUITE_P(Landscapes, MonkeyJourney,
                         ::testing::Values(glm::ivec2(1024, 768), glm::ivec2(1280, 720), glm::ivec2(1560, 720)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace test
