#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "touch_player.h"

namespace test {
namespace {

namespace fs = std::filesystem;

struct Pizza {
    const char* chef;
    const char* shape;
    /// Played on every check; the others only with ZELU_ALL_PIZZAS set.
    bool always;
};

// Every chef with each of its shapes, and the random chef. Each game takes a minute or more of a busy machine, so
// every check plays two: the chef with the most to cut and to cook, and the random chef with a shaped dough.
constexpr Pizza kPizzas[] = {
    {"Sweet", "Circle", false},     {"Sweet", "Square", false},      {"Sweet", "Flower", false},
    {"Regular", "Circle", false},   {"Regular", "Square", false},    {"Regular", "Flower", false},
    {"Crazy", "Circle", false},     {"Crazy", "Square", false},      {"Crazy", "Flower", true},
    {"Unicorn", "Circle", false},   {"Unicorn", "Square", false},    {"Unicorn", "Flower", false},
    {"Pirate", "Circle", false},    {"Pirate", "Square", false},     {"Pirate", "Flower", false},
    {"Kawaii", "Circle", false},    {"Kawaii", "Square", false},     {"Kawaii", "Flower", false},
    {"Halloween", "Circle", false}, {"Christmass", "Circle", false}, {"American", "Circle", false},
    {"Random", "Circle", false},    {"Random", "Flower", true},
};

// The play-next choices in their order; a fresh phone offers them from the front, leaving out the chef just played.
constexpr const char* kPlayNext[] = {"Sweet",      "Regular", "Crazy",  "Halloween", "Unicorn",
                                     "Christmass", "Pirate",  "Kawaii", "Random",    "MyPizzeria"};

std::string FirstPlayNext(const std::string& played) {
    for (const char* choice : kPlayNext) {
        if (played != choice) return choice;
    }
    return {};
}

void ExpectSamePlaces(const std::vector<PlacedTopping>& expected, const std::vector<PlacedTopping>& seen,
                      const std::string& where) {
    ASSERT_EQ(seen.size(), expected.size()) << "toppings " << where;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].across, expected[i].across, 0.05) << "topping " << i << " " << where;
        EXPECT_NEAR(seen[i].down, expected[i].down, 0.05) << "topping " << i << " " << where;
    }
}

class TouchPizza : public ::testing::TestWithParam<Pizza> {};

// A child's whole game by touch alone, from the home screen's play button to the snapshot: no skip, no direct call.
// The toppings stay where the child put them on the eaten pizza and on the snapshot, bites show, the picture saves
// to the gallery and play-next opens the selection on the chef it offered.
TEST_P(TouchPizza, MadeAndEatenByTouchAlone) {
    const Pizza pizza = GetParam();
    if (!pizza.always && std::getenv("ZELU_ALL_PIZZAS") == nullptr) GTEST_SKIP() << "ZELU_ALL_PIZZAS=1 plays it";
    const glm::ivec2 size(kSize);
    const Phone phone(std::string("touch-") + pizza.chef + "-" + pizza.shape);
    std::string error;
    auto driver = phone.Open(size, 1, error);
    ASSERT_TRUE(driver) << error;
    TouchPlayer child(*driver, size);
    child.Wait(7);

    const bool made = child.PressPlay() && child.ChooseChef(pizza.chef) && child.FillTheBowl() &&
                      child.PickShape(pizza.shape) && child.RollTheDough() && child.CutTheIngredients() &&
                      child.FillAndStirThePot() && child.LadleTheSauce() && child.GrateTheCheese() &&
                      child.DecorateAndBake();
    ASSERT_TRUE(made) << child.fault() << " (errors: " << child.Errors().dump() << ")";
    ExpectSamePlaces(child.placed(), child.ToppingsOn("PadParent/Tray/Dough"), "on the eaten pizza");
    ASSERT_TRUE(child.EatThePizza()) << child.fault();
    EXPECT_EQ(child.Errors(), nlohmann::ordered_json::array());

    child.Wait(3);  // the entrance
    ExpectSamePlaces(child.placed(), child.ToppingsOn("PadParent/Tray/Dough"), "on the snapshot");
    ASSERT_TRUE(child.TapOn("SaveButton"));
    child.Wait(0.5);
    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(phone.folder() / "Pictures")) {
        if (entry.path().extension() == ".png") saved.push_back(entry.path());
    }
    ASSERT_EQ(saved.size(), 1U) << "the save button writes one PNG to the gallery";
    std::ifstream in(saved.front(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const engine::render::Image picture = engine::render::DecodeImage(bytes, error);
    EXPECT_EQ(picture.width, size.x) << error;
    EXPECT_EQ(picture.height, size.y);

    ASSERT_TRUE(child.TapOn("PlayNext1"));
    child.Wait(2.5);
    ASSERT_EQ(child.Scene(), "Select");
    std::vector<Seen> cards = child.All("Carousel/Content/");
    std::erase_if(cards, [](const Seen& card) { return std::count(card.path.begin(), card.path.end(), '/') != 3; });
    ASSERT_FALSE(cards.empty());
    const auto centred = std::min_element(cards.begin(), cards.end(), [&](const Seen& a, const Seen& b) {
        return std::abs(a.Centre().x - size.x / 2.0F) < std::abs(b.Centre().x - size.x / 2.0F);
    });
    EXPECT_EQ(centred->path.substr(centred->path.rfind('/') + 1), FirstPlayNext(pizza.chef));
    EXPECT_EQ(child.Errors(), nlohmann::ordered_json::array());
    EXPECT_EQ(child.fault(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryChefAndShape, TouchPizza, ::testing::ValuesIn(kPizzas),
                         [](const auto& info) { return std::string(info.param.chef) + info.param.shape; });

}  // namespace
}  // namespace test
