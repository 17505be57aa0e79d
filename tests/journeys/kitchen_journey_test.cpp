/*
 * Plays the game through the driver by touch, from the home screen to the scenes that follow, and
 * checks the scene name in the answers. Each command goes through Do, which expects success; Tap
 * and Drag build touches from commands, and Screen turns canvas positions into pixels. The tests
 * depend on timing: after each touch they step enough frames for animations and scene changes
 * before the next touch. Both end by asking for the logged errors and expecting none.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "drive/driver.h"

namespace test {
namespace {

// A child's first game, by touch alone: the home screen's play button, a chef chosen in the carousel, the four
// ingredients dragged into the bowl and the dough whisked, until the assembly scene takes over.
class KitchenJourney : public ::testing::Test {
protected:
    KitchenJourney() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        app::Options options;
        options.size = glm::ivec2(kWidth, kHeight);
        options.device = Folder();
        // The folder may remain from an earlier run that had the same process number, and its
        // saved state would change how the game starts.
        std::filesystem::remove_all(options.device);
        std::string error;
        driver = drive::Driver::Open(options, ZELU_RESOURCES, error);
        // A constructor can't use ASSERT, so a failed opening is only recorded here, and each test
        // asserts the driver before using it.
        EXPECT_TRUE(driver) << error;
    }

    ~KitchenJourney() override {
        driver.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder(), ignored);
    }

    /// A phone of this test's own, since the tests of this suite run side by side.
    static std::filesystem::path Folder() {
        return std::filesystem::path(::testing::TempDir()) / ("kitchen-journey-" + std::to_string(::getpid()));
    }

    // Runs the command and gives the scene named in its answer, so asking for the scene with a
    // step also moves the game on.
    std::string Scene(const std::string& command) { return Do(command)["scene"].get<std::string>(); }
    nlohmann::ordered_json Do(const std::string& command) {
        auto answer = driver->Run(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
        return answer;
    }
    void Tap(float x, float y) {
        Do("down " + std::to_string(x) + " " + std::to_string(y));
        Do("up");
    }
    /// A canvas point (2048 units wide, y up from the centre) in screen pixels.
    static std::pair<float, float> Screen(float x, float y) {
        // 1280 / 2048 is 0.625 pixels a unit. Canvas (-90, 140) becomes (640 - 56.25, 360 - 87.5),
        // that is (583.75, 272.5); y is subtracted because pixels count downwards.
        constexpr float kScale = kWidth / 2048.0F;
        return {kWidth / 2.0F + x * kScale, kHeight / 2.0F - y * kScale};
    }
    void Drag(std::pair<float, float> from, std::pair<float, float> to) {
        Do("down " + std::to_string(from.first) + " " + std::to_string(from.second));
        // Twelve equal moves make the finger travel and not jump. The last, with i = 12, lands on
        // the target itself, so the release happens there.
        for (int i = 1; i <= 12; ++i) {
            Do("move " + std::to_string(from.first + (to.first - from.first) * i / 12) + " " +
               std::to_string(from.second + (to.second - from.second) * i / 12));
        }
        Do("up");
    }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    std::unique_ptr<drive::Driver> driver;
};

TEST_F(KitchenJourney, FromTheHomeScreenThroughTheBowlByTouch) {
    ASSERT_TRUE(driver);
    EXPECT_EQ(Scene("step 400"), "Home");
    Tap(kWidth / 2.0F, kHeight * 0.657F);
    EXPECT_EQ(Scene("step 100"), "Select");
    Tap(kWidth / 2.0F, kHeight / 2.0F);  // the card in the middle
    EXPECT_EQ(Scene("step 60"), "PreparationPhaseOne");

    const auto silhouette = Screen(-90, 140);
    // The four places lie on a grid of two columns and two rows; each is dragged to the same point
    // over the bowl, with 80 frames to settle before the next.
    for (const auto& [x, y] : {std::pair{420.0F, 170.0F}, {720.0F, 170.0F}, {420.0F, -210.0F}, {720.0F, -210.0F}}) {
        Drag(Screen(x, y), silhouette);
        Do("step 80");
    }
    Do("step 60");
    const auto whisk = Screen(-260, 80);
    Do("down " + std::to_string(whisk.first) + " " + std::to_string(whisk.second));
    // The finger swings 75 pixels to either side of the start. A full swing takes about 19 moves
    // (2 pi times 3), so 230 moves make about 12 swings.
    for (int i = 0; i < 230; ++i) {
        Do("move " + std::to_string(whisk.first + 75 * std::sin(i / 3.0)) + " " + std::to_string(whisk.second));
    }
    Do("up");
    EXPECT_EQ(Scene("step 200"), "PreparationPhaseTwo");
    EXPECT_EQ(Do("errors")["lines"], nlohmann::ordered_json::array());
}

TEST_F(KitchenJourney, ThroughTheWholeGameOnSkipsToTheSnapshotAndOnToTheNextChef) {
    ASSERT_TRUE(driver);
    Do("step 400");
    Tap(kWidth / 2.0F, kHeight * 0.657F);
    Do("step 100");
    Tap(kWidth / 2.0F, kHeight / 2.0F);
    EXPECT_EQ(Scene("step 60"), "PreparationPhaseOne");
    const auto skip = Screen(874, 436);
    Tap(skip.first, skip.second);
    EXPECT_EQ(Scene("step 120"), "PreparationPhaseTwo");
    const auto circle = Screen(-400, 8);
    Tap(circle.first, circle.second);
    Do("step 120");
    const auto next = Screen(845, -398);
    // The scene is asked for before each tap, at the cost of one frame, so tapping stops once the
    // game has moved on. The limit of 14 ends the loop if it does not, and the check after it then
    // fails.
    for (int stage = 0; stage < 14 && Scene("step 1") == "PreparationPhaseTwo"; ++stage) {
        Tap(next.first, next.second);
        Do("step 150");
    }
    // 1200 frames are 20 seconds of game time for the rest of the way to the snapshot.
    EXPECT_EQ(Scene("step 1200"), "NewSnapshot");
    Do("step 300");
    const auto save = Screen(-854, -403);
    Tap(save.first, save.second);
    Do("step 10");
    int saved = 0;
    // Counts by extension, so other files in the folder do not matter. The phone was new at the
    // start, so a PNG found here comes from this run.
    for (const auto& entry : std::filesystem::directory_iterator(Folder() / "Pictures")) {
        saved += entry.path().extension() == ".png" ? 1 : 0;
    }
    EXPECT_EQ(saved, 1) << "the save button writes a PNG to the gallery";
    const auto playNext = Screen(720, 190);
    Tap(playNext.first, playNext.second);
    EXPECT_EQ(Scene("step 120"), "Select");
    EXPECT_EQ(Do("errors")["lines"], nlohmann::ordered_json::array());
}

}  // namespace
}  // namespace test
