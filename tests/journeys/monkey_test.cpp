#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "drive/driver.h"
#include "engine/host/host.h"
#include "touch_player.h"

namespace test {
namespace {

using Json = nlohmann::ordered_json;

/// A number from the environment, or `fallback`.
long FromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// A toddler on the screen: taps, drags and flicks with up to five fingers, fingers left on the glass across scene
// changes, the back key, the app sent away and brought back, and links, mixed with sensible play: a child who knows
// the game plays a stage properly or skips it, and in the decorator paints, furnishes, takes a photo, resets and
// goes home to the end card. Each run is one seed at one screen size; a failure names both, and ZELU_MONKEY_SEED
// and ZELU_MONKEY_SIZE replay it. ZELU_MONKEY_SECONDS sets the simulated time of each run (short by default, so
// that the tests stay quick) and ZELU_MONKEY_RUNS the number of seeds; each run prints the stages it reached.
// ZELU_MONKEY_DRAW_EVERY=N draws only every Nth frame (the others are still recorded), for long runs whose time
// would go mostly to the software renderer.
// Long runs under the sanitizers go through `ctest --preset asan -R Monkey`, whose environment holds the leak
// suppressions and keeps the graphics driver loaded until the leak check has run.
// The stages of both games, in the order a child comes to them, and what shows that a stage is on: the scene, an
// object of the tree on the screen (a path's end), or a clip that only that stage plays.
struct StageSign {
    std::string_view stage;
    std::string_view scene;
    std::string_view object;
    std::string_view clip;
};
constexpr StageSign kStages[] = {
    {"home", "Home", "", ""},
    {"chef choice", "Select", "", ""},
    {"bowl", "PreparationPhaseOne", "", ""},
    {"whisk", "PreparationPhaseOne", "/Whisk", ""},
    {"shape", "PreparationPhaseTwo", "ShapePanel/Body", ""},
    {"rolling", "PreparationPhaseTwo", "Prep2/Pin", ""},
    {"cutting", "PreparationPhaseTwo", "Prep3Cutting/Knife", ""},
    {"cooking", "PreparationPhaseTwo", "PotBase/Pot", ""},
    {"sauce", "PreparationPhaseTwo", "Prep4/Ladle", ""},
    {"cheese", "PreparationPhaseTwo", "Prep4/Grater", ""},
    {"toppings", "PreparationPhaseTwo", "Prep5/Dough", ""},
    {"oven", "PreparationPhaseTwo", "", "Put in Oven"},
    {"eating", "EatingPizza", "", ""},
    {"snapshot", "NewSnapshot", "", ""},
    {"decorator", "BackgroundMaker", "", ""},
    {"painting", "BackgroundMaker", "", "Paint Done"},
    {"items", "BackgroundMaker", "", "Item End Drag"},
    {"photo", "BackgroundMaker", "PhotoCanvas/Frame/Download", ""},
    {"reset", "BackgroundMaker", "", ""},  // noted when the question is answered yes
    {"end card", "BackgroundMakerSnapshot", "", ""},
};

class Monkey {
public:
    /// Opens the app on the run's phone: at the start, and again each time the child has quit it.
    using Opener = std::function<std::unique_ptr<drive::Driver>(std::string& error)>;

    Monkey(Opener open, std::uint32_t seed, glm::ivec2 size) : open_(std::move(open)), random_(seed), size_(size) {
        Start();
    }

    /// Plays until `seconds` of game time have passed; false at the first fault, described in `fault`.
    bool Play(double seconds, std::string& fault) {
        end_ = Time() + seconds;
        while (fault_.empty() && Time() < end_) {
            // The bowl ends at the first tap on its skip button: there the child who knows the game is quicker.
            if (Chance(scene_ == "PreparationPhaseOne" ? 0.6 : 0.3)) {
                Sensible();
            } else {
                Chaos();
            }
            CheckErrors();
            if (fault_.empty() && driver_->host().world().quitting()) Start();  // the quit question answered yes
        }
        ReleaseAll();
        CheckErrors();
        fault = fault_;
        return fault_.empty();
    }

    /// Back to "Home" by its buttons and the back key, then a whole pizza on skips up to the snapshot; false when
    /// the game can't be led there, with where it stuck in `fault`.
    bool FinishAPizza(std::string& fault) {
        if (!fault_.empty()) {
            fault = fault_;
            return false;
        }
        ReleaseAll();
        Do("resume");
        for (int tries = 0; Scene() != "Home" && tries < 20 && fault_.empty(); ++tries) {
            // The decorator's reset question, and a photo waiting to be kept or thrown away, stand over its menu,
            // which the home button folds into, until they are answered; the back key leaves them be.
            if (!CloseWindow() && !TapObject("UICanvas/ResetPopup/X") && !TapObject("PhotoCanvas/Frame/Trash") &&
                !TapButton("Home")) {
                Do("back");
            }
            Do("step 120");
        }
        if (fault_.empty() && Scene() != "Home") fault_ = "cannot get back to Home from " + Scene();
        for (int tries = 0; Scene() != "NewSnapshot" && tries < 60 && fault_.empty(); ++tries) {
            Skip();
            Do("step 60");
        }
        if (fault_.empty() && Scene() != "NewSnapshot") fault_ = "no pizza finished; stuck in " + Scene();
        CheckErrors();
        fault = fault_;
        return fault_.empty();
    }

    /// How often the run came upon each stage it reached.
    const std::map<std::string, int>& stages() const { return stages_; }
    /// The game time played, over every start of the app.
    double Time() { return before_ + Do("step 0")["time"].get<double>(); }
    void Close() { driver_.reset(); }
    /// How often the app was started again after the child quit it.
    int restarts() const { return starts_ - 1; }

private:
    struct Target {
        std::string path;
        float x, y;
        float area;
    };

    Json Do(const std::string& command) {
        // ZELU_MONKEY_TRACE=1 shows each command and the scene it left, to see how a seed went wrong.
        static const bool trace = std::getenv("ZELU_MONKEY_TRACE") != nullptr;
        if (!driver_)
            return {{"ok", false}, {"scene", ""}, {"time", 0.0}, {"lines", Json::array()}, {"objects", Json::array()}};
        Json answer = driver_->Run(command);
        if (trace && command != "tree") std::cerr << command << " -> " << answer["scene"].get<std::string>() << '\n';
        if (!answer["ok"].get<bool>() && fault_.empty()) fault_ = command + ": " + answer.dump();
        if (std::string scene = answer["scene"].get<std::string>(); scene != scene_) {
            scene_ = std::move(scene);
            for (const StageSign& sign : kStages) {
                if (sign.scene == scene_ && sign.object.empty() && sign.clip.empty() && sign.stage != "reset") {
                    Reached(sign.stage);
                }
            }
        }
        return answer;
    }
    std::string Scene() { return Do("step 0")["scene"].get<std::string>(); }
    void CheckErrors() {
        const Json lines = Do("errors")["lines"];
        if (!lines.empty() && fault_.empty()) fault_ = "errors logged: " + lines.dump();
        const Json clips = Do("sounds")["lines"];
        for (const auto& clip : clips) {
            for (const StageSign& sign : kStages) {
                if (!sign.clip.empty() && clip.get<std::string>().find(sign.clip) != std::string::npos) {
                    Reached(sign.stage);
                }
            }
        }
    }
    void Reached(std::string_view stage) { ++stages_[std::string(stage)]; }

    /// The driver's tree, with the stages it shows noted (those of a whole scene are noted as it comes).
    Json Look() {
        Json tree = Do("tree");
        for (const StageSign& sign : kStages) {
            if (sign.scene != scene_ || !sign.clip.empty()) continue;
            if (!sign.object.empty() && Visible(tree, sign.object)) Reached(sign.stage);
        }
        return tree;
    }

    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    template <typename T>
    const T& AnyOf(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(Between(0, static_cast<int>(choices.size()) - 1))];
    }
    std::string Point() {
        return std::to_string(Between(0, size_.x - 1)) + " " + std::to_string(Between(0, size_.y - 1));
    }
    std::string At(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }

    /// The objects of `tree` whose path ends with `suffix` and whose middle is on the screen.
    std::vector<Target> OnScreen(const Json& tree, std::string_view suffix) const {
        std::vector<Target> found;
        for (const auto& object : tree["objects"]) {
            const std::string path = object["path"].get<std::string>();
            if (!path.ends_with(suffix)) continue;
            const auto& rect = object["rect"];
            const float x = rect[0].get<float>() + rect[2].get<float>() / 2;
            const float y = rect[1].get<float>() + rect[3].get<float>() / 2;
            if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) continue;
            found.push_back({path, x, y, rect[2].get<float>() * rect[3].get<float>()});
        }
        return found;
    }
    std::optional<Target> Visible(const Json& tree, std::string_view suffix) const {
        auto found = OnScreen(tree, suffix);
        if (found.empty()) return std::nullopt;
        return found.front();
    }

    /// The buttons on the screen, from the driver's tree.
    std::vector<Target> Buttons() {
        std::vector<Target> buttons;
        const Json tree = Look();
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
    /// Taps the object whose path ends with `suffix` when it is on the screen; false when it is not.
    bool TapObject(std::string_view suffix) {
        const auto object = Visible(Look(), suffix);
        if (object) Tap(object->x, object->y);
        return object.has_value();
    }
    /// Answers "no" to a window open over the scene (the quit question, a parental gate), or closes it, or closes
    /// the language picker; false when none is open.
    bool CloseWindow() {
        auto buttons = Buttons();
        // The picker is a scene of its own, loaded over the one below, which stays the active scene; its shade takes
        // every tap, so a monkey that took the screen below for free tapped the shade for ever.
        if (const auto picker =
                std::find_if(buttons.begin(), buttons.end(),
                             [](const Target& button) { return button.path == "LanguagesCanvas/Close"; });
            picker != buttons.end()) {
            Tap(picker->x, picker->y);
            Do("step 30");
            return true;
        }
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
    /// A finger that is not down; the monkey's are 1 to 5, since the touch player plays with the mouse's.
    int FreeFinger() {
        for (int finger = Between(1, kFingers);; finger = finger % kFingers + 1) {
            if (!held_.contains(finger)) return finger;
        }
    }
    void Tap(float x, float y) {
        if (held_.size() == kFingers) ReleaseAll();
        const std::string finger = std::to_string(FreeFinger());
        Do("down " + At(x, y) + " " + finger);
        Do("up " + finger);
    }
    /// A finger from (x, y) along the way to (to_x, to_y), first a little to the left (out of the decorator's
    /// strip, so that it pulls a thumbnail rather than scrolling), held a moment before it lifts.
    void Pull(float x, float y, float to_x, float to_y) {
        if (held_.size() == kFingers) ReleaseAll();
        const std::string finger = std::to_string(FreeFinger());
        Do("down " + At(x, y) + " " + finger);
        constexpr int kMoves = 12;
        for (int i = 1; i <= kMoves; ++i) {
            const float t = static_cast<float>(i) / kMoves;
            Do("move " + At(x - 60 + (to_x - x + 60) * t, y + (to_y - y) * t) + " " + finger);
        }
        Do("step 10");
        Do("up " + finger);
    }
    /// The app opened afresh on the same phone; what the last one played counts on.
    void Start() {
        if (driver_) before_ += driver_->Run("step 0")["time"].get<double>();
        held_.clear();
        driver_.reset();  // first, as only one copy of the game may run at a time
        std::string error;
        driver_ = open_(error);
        ++starts_;
        if (!driver_ && fault_.empty()) fault_ = "the app does not start: " + error;
    }
    void ReleaseAll() {
        for (const int finger : held_) Do("up " + std::to_string(finger));
        held_.clear();
    }

    /// A stage played by the touch player, which knows how; a game that goes elsewhere meanwhile is the toddler's
    /// doing, but a command the driver refuses is a fault.
    template <typename Stage>
    void PlayProperly(Stage stage) {
        if (held_.size() == kFingers) {  // five fingers at most, the player's among them
            Do("up " + std::to_string(*held_.begin()));
            held_.erase(held_.begin());
        }
        TouchPlayer player(*driver_, size_);
        stage(player);
        if (player.fault().find("\"ok\":false") != std::string::npos && fault_.empty()) fault_ = player.fault();
        Look();
    }

    /// What a child who knows the game would press next: often the stage played as it is meant, else skipped.
    void Sensible() {
        if (CloseWindow()) return;
        const Json tree = Look();
        // A stage played through takes up to a minute: a short run only skips.
        const bool properly = Chance(0.6) && end_ - Time() > 60;
        if (scene_ == "Select" && properly && Chance(0.5)) {
            PlayProperly([](TouchPlayer& player) { player.ChooseChef("MyPizzeria"); });
        } else if (scene_ == "PreparationPhaseOne" && properly) {
            PlayProperly([this](TouchPlayer& player) {
                if (player.AddToTheBowl()) {
                    Look();  // the whisk
                    player.WhiskTheDough();
                }
            });
        } else if (scene_ == "PreparationPhaseTwo" && properly) {
            // Each stage of the assembly by the object that shows it.
            static constexpr std::pair<std::string_view, bool (TouchPlayer::*)()> kPlays[] = {
                {"Prep2/Pin", &TouchPlayer::RollTheDough},
                {"Prep3Cutting/Knife", &TouchPlayer::CutTheIngredients},
                {"PotBase/Pot", &TouchPlayer::FillAndStirThePot},
                {"Prep4/Ladle", &TouchPlayer::LadleTheSauce},
                {"Prep4/Grater", &TouchPlayer::GrateTheCheese},
                {"Prep5/Dough", &TouchPlayer::DecorateAndBake}};
            PlayProperly([&](TouchPlayer& player) {
                if (Visible(tree, "ShapePanel/Body")) {
                    player.PickShape(AnyOf<std::string>({"Circle", "Square", "Flower"}));
                    return;
                }
                for (const auto& [object, play] : kPlays) {
                    if (Visible(tree, object)) {
                        (player.*play)();
                        return;
                    }
                }
            });
        } else if (scene_ == "EatingPizza" && properly) {
            PlayProperly([](TouchPlayer& player) { player.EatThePizza(); });
        } else if (scene_ == "BackgroundMaker") {
            Decorate(tree);
        } else {
            Skip();
        }
        Do("step " + std::to_string(Between(20, 150)));
    }

    /// The shortest way on from each screen: the play button, the chef in focus, skip and next.
    void Skip() {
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
        }
    }

    /// The catalogue's thumbnails in `tree`, its columns' only.
    std::vector<Target> CatalogueThumbs(const Json& tree) const {
        auto thumbs = OnScreen(tree, "/Thumb");
        std::erase_if(thumbs,
                      [](const Target& thumb) { return thumb.path.find("Content/Column") == std::string::npos; });
        return thumbs;
    }
    /// The catalogue's tabs in `tree`, one each (not their pictures or the marker of the chosen one).
    std::vector<Target> Tabs(const Json& tree) const {
        constexpr std::string_view kTabs = "UICanvas/Bar/Tabs/";
        auto tabs = OnScreen(tree, "");
        std::erase_if(tabs, [&](const Target& tab) {
            const auto at = tab.path.find(kTabs);
            return at == std::string::npos || tab.path.find('/', at + kTabs.size()) != std::string::npos;
        });
        return tabs;
    }

    /// One thing a child does in the pizzeria: answers the reset question or keeps the photo, opens the catalogue,
    /// pulls a thumbnail into the room (at times from a tab it picks first), closes the catalogue, or opens the menu
    /// for the camera, reset or home.
    void Decorate(const Json& tree) {
        if (const auto yes = Visible(tree, "UICanvas/ResetPopup/V")) {
            if (Chance(0.7)) {
                Tap(yes->x, yes->y);
                Reached("reset");
            } else {
                TapObject("UICanvas/ResetPopup/X");
            }
            return;
        }
        if (Visible(tree, "PhotoCanvas/Frame/Download")) {
            TapObject(Chance(0.7) ? "PhotoCanvas/Frame/Download" : "PhotoCanvas/Frame/Trash");
            return;
        }
        // The catalogue is open while its collapse button shows. Closed, it only shrinks to a faded-out column
        // whose thumbnails stay in the tree with their middles on the screen: taken for open, it kept the child
        // pulling and tapping there, never reaching the menu.
        auto thumbs = CatalogueThumbs(tree);
        const auto collapse = Visible(tree, "UICanvas/CollapseButton/Connector");
        if (!thumbs.empty() && collapse && collapse->area > 0) {
            const double pick = std::uniform_real_distribution(0.0, 1.0)(random_);
            if (pick >= 0.75) {
                Tap(collapse->x, collapse->y);
                return;
            }
            if (pick < 0.3) {
                // A tab first, each as likely as the others, then one of its thumbnails once they show. The
                // catalogue opens on the paints and chaos soon closes it: a child who pulled only from the tab that
                // was open could play half an hour without furnishing anything.
                if (const auto tabs = Tabs(tree); !tabs.empty()) {
                    const Target& tab = AnyOf(tabs);
                    Tap(tab.x, tab.y);
                    Do("step 60");
                    thumbs = CatalogueThumbs(Look());
                }
            }
            if (!thumbs.empty()) {
                const Target& thumb = AnyOf(thumbs);
                Pull(thumb.x, thumb.y, static_cast<float>(Between(size_.x / 10, size_.x * 7 / 10)),
                     static_cast<float>(Between(size_.y / 6, size_.y * 5 / 6)));
            }
            return;
        }
        if (Chance(0.35) && TapObject("UICanvas/EditButton")) return;
        // The menu's buttons, unless it is open already (a tap on it would close it). Closed, they shrink to nothing
        // in the middle of the menu button, so a tap there would only open it.
        const auto camera = Visible(tree, "UICanvas/CameraButton");
        if ((!camera || camera->area == 0) && TapObject("UICanvas/HamburgerMenu")) Do("step 70");
        const double pick = std::uniform_real_distribution(0.0, 1.0)(random_);
        TapObject(pick < 0.35 ? "UICanvas/CameraButton" : pick < 0.75 ? "UICanvas/ResetButton" : "UICanvas/HomeButton");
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
    Opener open_;
    std::unique_ptr<drive::Driver> driver_;
    double before_ = 0;  // the game time of the app's earlier starts
    int starts_ = 0;
    std::mt19937 random_;
    glm::ivec2 size_;
    std::set<int> held_;
    double end_ = 0;     // the game time at which the play ends
    std::string scene_;  // the active scene after the last command
    std::map<std::string, int> stages_;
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
    const int draw_every = static_cast<int>(FromEnvironment("ZELU_MONKEY_DRAW_EVERY", 1));
    std::set<std::string> reached;
    double played = 0;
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
        const auto open = [&options, draw_every](std::string& error) {
            auto driver = drive::Driver::Open(options, ZELU_RESOURCES, error);
            if (driver) driver->DrawEvery(draw_every);
            return driver;
        };
        Monkey monkey(open, static_cast<std::uint32_t>(seed), size);
        std::string fault;
        EXPECT_TRUE(monkey.Play(seconds, fault)) << replay << ": " << fault;
        EXPECT_TRUE(fault.empty() && monkey.FinishAPizza(fault)) << replay << " (a dead end): " << fault;
        const double time = monkey.Time();
        played += time;
        std::cerr << "monkey: " << replay << " played " << time << " s of game time over " << monkey.restarts() + 1
                  << " starts of the app, one frame in " << std::max(draw_every, 1) << " drawn; stages reached:";
        for (const auto& [stage, times] : monkey.stages()) {
            std::cerr << ' ' << stage << " (" << times << ')';
            reached.insert(stage);
        }
        std::cerr << '\n';
        if (!fault.empty()) break;  // the phone stays, to be looked at
        monkey.Close();
        std::filesystem::remove_all(options.device, ignored);
    }
    std::string missed;
    for (const StageSign& sign : kStages) {
        if (!reached.contains(std::string(sign.stage))) missed += " " + std::string(sign.stage);
    }
    std::cerr << "monkey: " << runs << " runs at " << name << ", " << played / 3600 << " h of game time"
              << (missed.empty() ? ", every stage reached" : "; never reached:" + missed) << '\n';
    // A short run can't see everything, but it plays a pizza through; a long one that misses a stage tests less
    // than it seems to.
    for (const char* stage : {"home", "chef choice", "bowl", "eating", "snapshot"}) {
        EXPECT_TRUE(reached.contains(stage)) << "the monkey never reached the " << stage;
    }
    if (seconds * static_cast<double>(runs) >= 1800) {
        EXPECT_EQ(missed, "") << "stages the monkey never reached";
    }
}

INSTANTIATE_TEST_SUITE_P(Landscapes, MonkeyJourney,
                         ::testing::Values(glm::ivec2(1024, 768), glm::ivec2(1280, 720), glm::ivec2(1560, 720)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace test
