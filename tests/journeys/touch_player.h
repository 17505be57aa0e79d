#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "drive/driver.h"
#include "engine/render/image.h"

namespace test {

/// The screen the touch journeys play on: a wide phone's shape at a small size, since every frame is drawn and a
/// whole game is thousands of frames. The player finds everything in the tree, so any size plays alike.
inline constexpr glm::ivec2 kSize(640, 360);

/// A point on the screen in pixels from the top left, as the driver takes touches.
struct Point {
    float x = 0;
    float y = 0;
};

/// An object of the driver's tree: its path and its rectangle on the screen.
struct Seen {
    std::string path;
    float x = 0, y = 0, width = 0, height = 0;

    Point Centre() const { return {x + width / 2, y + height / 2}; }
    bool OnScreen(glm::ivec2 size) const { return x >= 0 && y >= 0 && x + width <= size.x && y + height <= size.y; }
};

/// A topping as the player sees it on the pizza: its centre from the dough's centre, in dough widths, so that the
/// same pizza drawn at another size or place gives the same numbers.
struct PlacedTopping {
    float across = 0;
    float down = 0;
};

/// A child who knows the game and plays it with one finger through the driver: every move is a touch at a point
/// found in the driver's tree, never a call into the game. Each stage's routine plays that stage to its end and
/// answers whether the game got there; the first thing that went wrong is kept in `fault()`.
class TouchPlayer {
public:
    TouchPlayer(drive::Driver& driver, glm::ivec2 size) : driver_(driver), size_(size) {}

    nlohmann::ordered_json Do(const std::string& command);
    void Wait(double seconds);
    std::string Scene();
    std::vector<Seen> Objects();
    std::optional<Seen> Find(std::string_view suffix);
    /// Every object whose path holds `part`.
    std::vector<Seen> All(std::string_view part);
    /// The errors logged since the last ask, as the driver keeps them.
    nlohmann::ordered_json Errors() { return Do("errors")["lines"]; }
    /// The clips started since the last ask.
    std::vector<std::string> Sounds();
    /// The screen as it is now.
    engine::render::Image Shot();

    void Press(Point at);
    void Move(Point to);
    void Release();
    void Tap(Point at);
    /// A tap on the object whose path ends with `suffix`; false when there is none on the screen.
    bool TapOn(std::string_view suffix);
    /// A finger moved along `path` in `steps` moves a leg; it stays down `hold` seconds at the end, and `press` or
    /// `release` can leave the finger as it is, to join two glides into one drag.
    void Glide(const std::vector<Point>& path, int steps = 12, double hold = 0, bool press = true, bool release = true);

    // The stages of one game, each from where the one before it ends.
    bool PressPlay();
    bool ChooseChef(std::string_view chef);
    bool FillTheBowl();
    bool AddToTheBowl();
    /// Whisks until the next scene, or only `moves` moves of the finger when they are fewer.
    static constexpr int kWhiskMoves = 400;
    bool WhiskTheDough(int moves = kWhiskMoves);
    bool PickShape(std::string_view shape);
    bool RollTheDough();
    bool CutTheIngredients();
    bool FillAndStirThePot();
    bool LadleTheSauce();
    bool GrateTheCheese();
    /// Places toppings from both panels and bakes; the toppings where they came to lie are in `placed()`.
    bool DecorateAndBake();
    /// Bites the pizza at a few places until the eating ends; false unless at least one bite showed.
    bool EatThePizza();

    /// The toppings on the dough whose path ends with `dough`, in dough widths from its centre, in tree order.
    std::vector<PlacedTopping> ToppingsOn(std::string_view dough);
    const std::vector<PlacedTopping>& placed() const { return placed_; }
    const std::string& fault() const { return fault_; }
    glm::ivec2 size() const { return size_; }

private:
    bool Failed(const std::string& what);

    drive::Driver& driver_;
    glm::ivec2 size_;
    std::vector<PlacedTopping> placed_;
    std::string fault_;
};

/// A fresh phone folder for one test, removed when it goes.
class Phone {
public:
    explicit Phone(std::string_view name);
    ~Phone();
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;
    const std::filesystem::path& folder() const { return folder_; }
    /// The app headless on this phone at `size`; null when it would not start, with why in `error`.
    std::unique_ptr<drive::Driver> Open(glm::ivec2 size, std::uint32_t seed, std::string& error) const;

private:
    std::filesystem::path folder_;
};

}  // namespace test
