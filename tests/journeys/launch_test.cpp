/*
 * Starts the game on a fresh phone folder and checks the way from the logo to Home and on to the
 * chef selection. The fixture builds a private resource folder of links to the baked one, so that
 * it can add a scene and rewrite the build list there. A test puts any stored preferences in place
 * first, then opens the driver and sends it text commands whose JSON answers it checks. Step
 * commands move the game on between a tap and the check of what it did.
 */
#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "drive/driver.h"
#include "support/log_guard.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Json = drive::Driver::Json;

/// The game as a new user meets it, through the driver, over the baked resources with a stand-in for the chef
/// selection at the end of the build list until the kitchen's own arrives.
class Launch : public ::testing::Test {
protected:
    Launch() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        root = fs::temp_directory_path() / ("zelu-journey-" + std::to_string(std::random_device{}()));
        const fs::path baked = ZELU_RESOURCES;
        fs::create_directories(root / "resources" / "Scenes");
        // Scenes is left out because it is a real folder here: through a link to it, the files
        // written below would land in the baked resources.
        for (const auto& entry : fs::directory_iterator(baked)) {
            if (entry.path().filename() != "Scenes")
                fs::create_directory_symlink(entry.path(), root / "resources" / entry.path().filename());
        }
        auto list = Json::parse(std::ifstream(baked / "Scenes" / "build.json"));
        for (const auto& entry : fs::directory_iterator(baked / "Scenes")) {
            // The extension check keeps build.json from being linked, so writing the changed list
            // at the end creates a new file and leaves the baked one alone.
            if (entry.path().extension() == ".scene")
                fs::create_symlink(entry.path(), root / "resources" / "Scenes" / entry.path().filename());
        }
        // With a baked Select scene present, its link and its own place in the list serve, and
        // nothing is written or added.
        if (!fs::exists(baked / "Scenes" / "Select.scene")) {
            std::ofstream(root / "resources" / "Scenes" / "Select.scene") << R"({"objects": []})";
            list.push_back("Scenes/Select");
        }
        std::ofstream(root / "resources" / "Scenes" / "build.json") << list.dump();
    }
    ~Launch() override {
        // The app goes before its folders are deleted. The error code keeps a failed removal from
        // throwing out of the destructor.
        driver.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void Open(std::optional<glm::ivec2> size = std::nullopt) {
        app::Options options;
        options.size = size;
        options.device = root / "phone";
        std::string error;
        driver = drive::Driver::Open(options, root / "resources", error);
        ASSERT_TRUE(driver) << error;
    }
    /// A launch counted before, as if the game had run once.
    void LaunchedOnceBefore() {
        // Must run before Open, so that the app finds the count when it starts. The stored 1 then
        // becomes 2 in that run.
        fs::create_directories(root / "phone" / "apps" / "com.zelu.pizza");
        std::ofstream(root / "phone" / "apps" / "com.zelu.pizza" / "preferences.json")
            << R"({"zelucore_app_launch": 1})";
    }
    Json Run(const std::string& command) {
        Json answer = driver->Run(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
        return answer;
    }
    // Stepping zero frames asks for the active scene without moving the game on.
    std::string Scene() { return Run("step 0")["scene"]; }
    void Tap(float x, float y) {
        Run("down " + std::to_string(x) + " " + std::to_string(y));
        Run("up");
    }
    /// The middle of an object on the screen, from the driver's tree.
    std::pair<float, float> Middle(std::string_view path) {
        const auto [x, y, width, height] = RectOf(path);
        return {x + width / 2, y + height / 2};
    }
    /// Where an object is on the screen, from the driver's tree: x, y, width, height.
    std::array<float, 4> RectOf(std::string_view path) {
        // The whole path must match, and the first match in tree order wins. A missing object
        // fails the test and gives zeros, so Middle would answer (0, 0).
        const Json tree = Run("tree");
        for (const auto& object : tree["objects"]) {
            if (object["path"].get<std::string>() == path) return object["rect"].get<std::array<float, 4>>();
        }
        ADD_FAILURE() << "no " << path;
        return {0, 0, 0, 0};
    }

    fs::path root;
    std::unique_ptr<drive::Driver> driver;
};

TEST_F(Launch, TheFirstRunShowsTheLogoForFiveSecondsThenHomeWhosePlayButtonLeadsOn) {
    Open();
    // The checks close in on the end of the logo: it still shows after 60 + 200 = 260 frames and
    // is gone after 310. At 60 frames a second that is about 4.3 and 5.2 seconds.
    Run("step 60");
    EXPECT_EQ(Scene(), "CompanySplash");
    Tap(640, 360);
    Run("step 200");
    EXPECT_EQ(Scene(), "CompanySplash") << "no skipping on the first run";
    Run("step 50");
    EXPECT_EQ(Scene(), "Home");
    EXPECT_THAT(Run("sounds")["lines"], testing::Contains("Sounds/ZZZZElu"));
    // Asking for the sounds also clears them, so the second answer is empty.
    EXPECT_THAT(Run("sounds")["lines"], testing::IsEmpty());

    Run("step 30");
    const auto [x, y] = Middle("Canvas/Screen/Background/PlayButton/Face");
    Tap(x, y);
    Run("step 2");
    EXPECT_EQ(Scene(), "Select");
    EXPECT_THAT(Run("errors")["lines"], testing::IsEmpty());
    EXPECT_EQ(Run("pref zelucore_app_launch")["value"], 1);
}

// Launch is already a Test, so only the parameter interface is added; TestWithParam would bring in
// a second Test base.
class HomeOnScreen : public Launch, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(HomeOnScreen, ShowsItsWholeTitleAndPlayButton) {
    const glm::ivec2 size = GetParam();
    Open(size);
    // 420 frames outlast the first run's logo, so Home comes up without a tap.
    Run("step 420");
    ASSERT_EQ(Scene(), "Home");
    for (const char* path : {"Canvas/Screen/Background/Title", "Canvas/Screen/Background/PlayButton/Face"}) {
        const auto [x, y, width, height] = RectOf(path);
        // Touching an edge counts as inside: at a width of 768, x = 68 with width 700 ends at 768
        // and passes. The zeros for a missing object would pass too, but RectOf has failed the
        // test by then.
        EXPECT_TRUE(x >= 0 && y >= 0 && x + width <= size.x && y + height <= size.y)
            << path << ": " << x << ", " << y << ", " << width << ", " << height;
    }
    EXPECT_THAT(Run("errors")["lines"], testing::IsEmpty()) << "every screen type has its place";
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeOnScreen,
                         ::testing::Values(glm::ivec2(1024, 768), glm::ivec2(1560, 720), glm::ivec2(768, 1024),
                                           glm::ivec2(720, 1280), glm::ivec2(720, 1560)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(Launch, FromTheSecondRunATapSkipsTheLogoWithAVoice) {
    LaunchedOnceBefore();
    Open();
    // The tap comes at frame 60 and Home is expected two frames later, long before the logo would
    // end by itself, so the tap must have caused it.
    Run("step 60");
    Tap(640, 360);
    Run("step 2");
    EXPECT_EQ(Scene(), "Home");
    EXPECT_THAT(Run("sounds")["lines"], testing::Contains("Sounds/ZELU_Voice_8"));
    EXPECT_THAT(Run("errors")["lines"], testing::IsEmpty());
    EXPECT_EQ(Run("pref zelucore_app_launch")["value"], 2);
}

}  // namespace
}  // namespace test
