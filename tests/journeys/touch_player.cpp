/*
 * Plays the game by touch through the driver's text commands: it reads the object tree for screen
 * rectangles and turns them into presses, moves and waits. A stage method looks up what it has to
 * touch, makes the gesture, and then checks that the scene or object of the next stage has come.
 * The stages therefore have to run in game order, from PressPlay to EatThePizza, and a false
 * result ends a chain joined with &&. The reason for it stays in fault_. Phone gives the driver a
 * temporary device folder to run on.
 */
#include "touch_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/render/image.h"

namespace test {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

std::string At(Point point) {
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

// A part of 0 gives from and 1 gives to; 0.25 between x 100 and x 300 gives 150.
Point Between(Point from, Point to, float part) {
    return {from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part};
}

// The chefs in the carousel's order, to know which way to turn it.
constexpr std::array kCarousel = {"Sweet",  "Regular", "Crazy",    "Halloween", "Unicorn",   "Christmass",
                                  "Pirate", "Kawaii",  "American", "Random",    "MyPizzeria"};

// Gives -1 for a name that is no chef, which ChooseChef uses to sift the cards from the other
// objects.
int CarouselIndex(std::string_view name) {
    const auto found = std::find(kCarousel.begin(), kCarousel.end(), name);
    return found == kCarousel.end() ? -1 : static_cast<int>(found - kCarousel.begin());
}

// Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path comes back.
std::string LastName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

// A refused command becomes the fault, yet its answer still goes back; gestures that return
// nothing, such as Press, show a failure only that way.
Json TouchPlayer::Do(const std::string& command) {
    Json answer = driver_.Run(command);
    if (!answer["ok"].get<bool>()) Failed(command + ": " + answer.dump());
    return answer;
}

// Counts 60 steps to the second, rounded to the nearest: 0.5 becomes "step 30" and 2.5 becomes
// "step 150".
void TouchPlayer::Wait(double seconds) {
    Do("step " + std::to_string(std::lround(seconds * 60)));
}

std::string TouchPlayer::Scene() {
    return Do("step 0")["scene"].get<std::string>();
}

// Asks for the tree anew on each call. A Seen is a copy from that moment, so anything that may
// have moved since has to be looked up again.
std::vector<Seen> TouchPlayer::Objects() {
    std::vector<Seen> seen;
    const Json tree = Do("tree");
    for (const auto& object : tree["objects"]) {
        const auto& rect = object["rect"];
        seen.push_back({object["path"].get<std::string>(), rect[0].get<float>(), rect[1].get<float>(),
                        rect[2].get<float>(), rect[3].get<float>()});
    }
    return seen;
}

// The first match in tree order wins. A leading slash in the suffix, as in "/Whisk", demands the
// whole last name and not just its ending.
std::optional<Seen> TouchPlayer::Find(std::string_view suffix) {
    for (Seen& object : Objects()) {
        if (object.path.ends_with(suffix)) return object;
    }
    return std::nullopt;
}

// Matches anywhere in the path, so the descendants of a wanted object come along; callers sift
// them by depth or by last name.
std::vector<Seen> TouchPlayer::All(std::string_view part) {
    std::vector<Seen> found = Objects();
    std::erase_if(found, [part](const Seen& object) { return object.path.find(part) == std::string::npos; });
    return found;
}

std::vector<std::string> TouchPlayer::Sounds() {
    return Do("sounds")["lines"].get<std::vector<std::string>>();
}

void TouchPlayer::Press(Point at) {
    Do("down " + At(at));
}
void TouchPlayer::Move(Point to) {
    Do("move " + At(to));
}
void TouchPlayer::Release() {
    Do("up");
}

// Nothing waits between down and up; a touch that has to last, such as a bite, calls Press and
// Release itself.
void TouchPlayer::Tap(Point at) {
    Press(at);
    Release();
}

// A miss returns false without recording a fault: PressPlay simply tries again, while
// DecorateAndBake calls Failed with its own words.
bool TouchPlayer::TapOn(std::string_view suffix) {
    const auto object = Find(suffix);
    if (!object || !object->OnScreen(size_)) return false;
    Tap(object->Centre());
    return true;
}

// Each leg takes `steps` moves, the last of them at the leg's end. With press false the finger
// must already be down, and with release false it stays down, so that several glides can form one
// touch. A path that starts with a press needs at least one point.
void TouchPlayer::Glide(const std::vector<Point>& path, int steps, double hold, bool press, bool release) {
    if (press) Press(path.front());
    for (std::size_t leg = 1; leg < path.size(); ++leg) {
        for (int step = 1; step <= steps; ++step) {
            Move(Between(path[leg - 1], path[leg], static_cast<float>(step) / static_cast<float>(steps)));
        }
    }
    // The hold comes before the release, so the game sees the finger resting at the end of the
    // path.
    if (hold > 0) Wait(hold);
    if (release) Release();
}

// Returns false every time, so that a check can end in "|| Failed(...)". The first reason stays,
// as later faults may only follow from it.
bool TouchPlayer::Failed(const std::string& what) {
    if (fault_.empty()) fault_ = what;
    return false;
}

// Tries for up to 20 rounds of a second each, and taps only while Home is showing, so a scene on
// its way in gets no stray touch.
bool TouchPlayer::PressPlay() {
    for (int tries = 0; tries < 20 && Scene() != "Select"; ++tries) {
        if (Scene() == "Home") TapOn("PlayButton");
        Wait(1);
    }
    return Scene() == "Select" || Failed("the play button on Home never led to Select");
}

// Each round taps one card and lets the carousel turn, until the game leaves Select. A chef off
// the screen is approached in carousel order: for Pirate at 6, with cards 0 to 2 on the screen,
// Crazy at 2 is the nearest and gets the tap.
bool TouchPlayer::ChooseChef(std::string_view chef) {
    Wait(1.5);  // the entry scroll
    const int wanted = CarouselIndex(chef);
    for (int tries = 0; tries < 20 && Scene() == "Select"; ++tries) {
        std::vector<Seen> cards = All("Carousel/Content/");
        std::erase_if(cards, [](const Seen& card) { return CarouselIndex(LastName(card.path)) < 0; });
        const auto target =
            std::find_if(cards.begin(), cards.end(), [chef](const Seen& card) { return LastName(card.path) == chef; });
        if (target == cards.end()) return Failed("no card of " + std::string(chef) + " on Select");
        if (target->OnScreen(size_)) {
            // A card out of focus turns to the middle; the one in focus starts the game.
            Tap(target->Centre());
        } else {
            // Turn the carousel by tapping the card on the screen that is nearest to the wanted one.
            std::erase_if(cards, [this](const Seen& card) {
                // The middle 40 percent of the card has to be on the screen. A card 300 wide at x
                // -80 has its left mark at 10 and stays; at x -100 the mark is at -10 and it drops
                // out.
                return card.x + card.width * 0.3F < 0 || card.x + card.width * 0.7F > static_cast<float>(size_.x);
            });
            if (cards.empty()) return Failed("no card on the screen of Select");
            // The erase above has invalidated target, so from here on only the wanted index
            // counts.
            const auto nearest = std::min_element(cards.begin(), cards.end(), [wanted](const Seen& a, const Seen& b) {
                return std::abs(CarouselIndex(LastName(a.path)) - wanted) <
                       std::abs(CarouselIndex(LastName(b.path)) - wanted);
            });
            Tap(nearest->Centre());
        }
        Wait(1.5);
    }
    Wait(1);
    return Scene() == "PreparationPhaseOne" || Failed("choosing " + std::string(chef) + " led to " + Scene());
}

bool TouchPlayer::FillTheBowl() {
    return AddToTheBowl() && WhiskTheDough();
}

// Reads the ingredients again each round and takes the first one left, so it needs no names. An
// empty shelf ends the loop early, and the whisk's arrival decides whether the bowl is complete.
bool TouchPlayer::AddToTheBowl() {
    for (int ingredient = 0; ingredient < 4; ++ingredient) {
        std::vector<Seen> left = All("Screen/Ingredients/");
        // Keeps objects of a single depth, so that the parts inside an ingredient aren't dragged
        // as ingredients.
        std::erase_if(left,
                      [](const Seen& object) { return std::count(object.path.begin(), object.path.end(), '/') != 3; });
        if (left.empty()) break;
        const Point from = left.front().Centre();
        Press(from);  // shows the ingredient's outline in the bowl
        const auto outline = Find("Silhouettes/" + LastName(left.front().path));
        if (!outline) {
            Release();
            return Failed("no outline in the bowl for " + left.front().path);
        }
        // No press here: the finger is still down from the one that brought up the outline.
        Glide({from, outline->Centre()}, 12, 0, false);
        Wait(3);
    }
    Wait(1.5);
    return Find("/Whisk").has_value() || Failed("the whisk never came after the four bowl ingredients");
}

// Swings sideways around the whisk's centre by 6 percent of the screen width, about 77 pixels at
// 1280. With fewer moves than kWhiskMoves it returns true right after the release and expects no
// new scene; a full run waits for PreparationPhaseTwo.
bool TouchPlayer::WhiskTheDough(int moves) {
    const auto whisk = Find("/Whisk");
    if (!whisk) return Failed("no whisk in the bowl");
    const Point centre = whisk->Centre();
    const float swing = static_cast<float>(size_.x) * 0.06F;
    Press(centre);
    for (int move = 0; move < moves; ++move) {
        Move({centre.x + swing * std::sin(static_cast<float>(move) / 3), centre.y});
        // Asks for the scene after every 50th move only, so that a finished bowl ends the swing
        // without a query per move.
        if (move % 50 == 49 && Scene() != "PreparationPhaseOne") break;
    }
    Release();
    if (moves < kWhiskMoves) return true;
    for (int tries = 0; tries < 20 && Scene() == "PreparationPhaseOne"; ++tries) Wait(0.5);
    Wait(0.5);
    return Scene() == "PreparationPhaseTwo" || Failed("the whisked bowl led to " + Scene());
}

// A missing panel is accepted for Circle alone, and then nothing is tapped; for another shape it
// is a failure.
bool TouchPlayer::PickShape(std::string_view shape) {
    Wait(1);
    if (const auto button = Find("ShapePanel/Body/" + std::string(shape))) {
        Tap(button->Centre());
    } else if (shape != "Circle") {
        return Failed("no shape panel with " + std::string(shape));
    }
    Wait(3);
    return Find("ShapePanel/Body") == std::nullopt || Failed("the shape panel stayed");
}

// One roll is a single touch up by 40 percent of the screen height, 288 pixels at 720, and back.
// The pin's absence ends the rolling, and twelve rolls are the limit.
bool TouchPlayer::RollTheDough() {
    for (int roll = 0; roll < 12; ++roll) {
        const auto pin = Find("Prep2/Pin");
        if (!pin) break;
        const Point start = pin->Centre();
        Glide({start, {start.x, start.y - static_cast<float>(size_.y) * 0.4F}, start}, 20);
        Wait(0.2);
    }
    Wait(4);
    return Find("Prep3Cutting/Knife").has_value() || Failed("the rolled dough never led to the cutting board");
}

bool TouchPlayer::CutTheIngredients() {
    for (int cut = 0; cut < 14; ++cut) {
        const auto knife = Find("Prep3Cutting/Knife");
        if (!knife) break;
        const std::vector<Seen> items = All("/Cuttable");
        if (items.empty()) {
            // The knife is out but nothing lies under it yet; this wait uses up one of the 14
            // rounds.
            Wait(1);
            continue;
        }
        const Seen& item = items.front();
        // The knife sits a little above the finger: hold it over the item until it has cut there.
        Glide({knife->Centre(), {item.Centre().x, item.Centre().y + item.height * 0.05F}}, 10, 4.5);
        Wait(1.8);
    }
    Wait(3);
    return Find("PotBase/Pot").has_value() || Failed("the cut ingredients never led to the stove");
}

bool TouchPlayer::FillAndStirThePot() {
    for (int ingredient = 0; ingredient < 10; ++ingredient) {
        std::vector<Seen> shelf = All("-thumb");
        // Objects below a thumbnail carry "-thumb" in their paths too; only the thumbnail itself
        // is to be dragged.
        std::erase_if(shelf, [](const Seen& object) { return !object.path.ends_with("-thumb"); });
        const auto pot = Find("PotBase/Pot");
        if (shelf.empty() || !pot) break;
        Glide({shelf.front().Centre(), pot->Centre()}, 15);
        Wait(2.6);
    }
    Wait(3);
    const auto pot = Find("PotBase/Pot");
    const auto spoon = Find("Centre/Spoon");
    if (!pot || !spoon) return Failed("no spoon came to the full pot");
    const float radius = pot->width * 0.25F;
    Press(spoon->Centre());
    for (int move = 0; move < 420; ++move) {
        // A quarter of a radian per move closes a circle in about 25 moves, so 420 moves stir
        // nearly 17 rounds.
        const float angle = static_cast<float>(move) * 0.25F;
        Move({pot->Centre().x + radius * std::cos(angle), pot->Centre().y + radius * std::sin(angle)});
    }
    Release();
    Wait(4);
    return Find("Prep4/Ladle").has_value() || Failed("the stirred pot never led to the sauce");
}

bool TouchPlayer::LadleTheSauce() {
    for (int pour = 0; pour < 4; ++pour) {
        const auto ladle = Find("Prep4/Ladle");
        const auto pot = Find("Prep4/Pot");
        const auto dough = Find("Prep4/Dough");
        if (!ladle || !pot || !dough) break;
        // The ladle is held by its handle; its cup is low on the picture.
        const Point cup{ladle->x + ladle->width * 0.467F, ladle->y + ladle->height * 0.8F};
        // Dipping and pouring are one touch: this glide leaves the finger down over the pot, and
        // the next goes on from there and lets go over the dough.
        Glide({cup, pot->Centre()}, 12, 1.2, true, false);
        Glide({pot->Centre(), dough->Centre()}, 12, 1.2, false, true);
        Wait(0.3);
    }
    Wait(4);
    return Find("Prep4/Grater").has_value() || Failed("the sauce never led to the grater");
}

bool TouchPlayer::GrateTheCheese() {
    const auto grater = Find("Prep4/Grater");
    const auto dough = Find("Prep4/Dough");
    if (!grater || !dough) return Failed("no grater over the dough");
    const Point over = dough->Centre();
    Glide({grater->Centre(), over}, 12, 0, true, false);
    for (int move = 0; move < 420; ++move) {
        // The two directions swing at different speeds, so the grater wanders over an area 60
        // percent of the dough's width and 20 percent of its height instead of retracing one line.
        Move({over.x + dough->width * 0.3F * std::sin(static_cast<float>(move) * 0.3F),
              over.y + dough->height * 0.1F * std::cos(static_cast<float>(move) * 0.7F)});
    }
    Release();
    Wait(5);
    return Find("Prep5/Dough").has_value() || Failed("the cheese never led to the toppings");
}

// Drops three toppings from the first panel and two from the second, then bakes. placed_ takes the
// places the game reports after the last drop and before the oven, so that later screens can be
// compared with them; an early failure leaves it empty.
bool TouchPlayer::DecorateAndBake() {
    placed_.clear();
    // Where the child drops toppings on each panel, in dough widths from its middle: well inside the round
    // dough, whose edge takes none.
    const std::array<std::vector<Point>, 2> spots = {std::vector<Point>{{-0.2F, 0.15F}, {0.18F, 0.18F}, {0.0F, -0.08F}},
                                                     std::vector<Point>{{-0.1F, -0.22F}, {0.22F, -0.05F}}};
    for (std::size_t panel = 0; panel < spots.size(); ++panel) {
        if (panel > 0) {
            if (!TapOn("Canvas/Next")) return Failed("no next button on the first toppings panel");
            Wait(4);
        }
        std::vector<Seen> thumbnails = All("Content/");
        // Only pictures with their centre in the left 88 percent of the screen are used, up to x
        // 1126 at 1280.
        std::erase_if(thumbnails, [this](const Seen& object) {
            return !object.path.ends_with("/Picture") || object.Centre().x < 0 ||
                   object.Centre().x > static_cast<float>(size_.x) * 0.88F;
        });
        const auto dough = Find("Prep5/Dough");
        if (!dough) return Failed("no dough on the toppings stage");
        if (thumbnails.size() < spots[panel].size()) return Failed("too few toppings on the strip");
        for (std::size_t i = 0; i < spots[panel].size(); ++i) {
            const Point from = thumbnails[i].Centre();
            // Both offsets are in dough widths: {-0.2, 0.15} on a dough 400 wide lands 80 left of
            // and 60 below its middle.
            const Point to{dough->Centre().x + spots[panel][i].x * dough->width,
                           dough->Centre().y + spots[panel][i].y * dough->width};
            // First upwards out of the strip, so that the touch pulls a topping rather than scrolling.
            Glide({from, {from.x, from.y - thumbnails[i].height * 0.4F}, to}, 10);
            Wait(0.5);
        }
    }
    Wait(2);
    placed_ = ToppingsOn("Prep5/Dough");
    // Five is the sum of the spots above, three and two, and has to change with them.
    if (placed_.size() != 5) return Failed(std::to_string(placed_.size()) + " toppings on the pizza instead of 5");
    // The bake button comes once the last strip has scrolled back.
    for (int tries = 0; tries < 40; ++tries) {
        const auto next = Find("Canvas/Next");
        // Being in the tree isn't enough: the button has to be wider than 4 percent of the screen,
        // about 51 pixels at 1280, before it counts as there.
        if (next && next->width > static_cast<float>(size_.x) * 0.04F) break;
        Wait(1);
    }
    if (!TapOn("Canvas/Next")) return Failed("no bake button");
    for (int tries = 0; tries < 60 && Scene() == "PreparationPhaseTwo"; ++tries) Wait(0.5);
    return Scene() == "EatingPizza" || Failed("the oven led to " + Scene());
}

// Gives each topping's centre from the dough's centre in dough widths, so that screens showing the
// dough at other sizes compare: 40 right and 20 up on a dough 400 wide gives 0.1 and -0.05. The
// list keeps tree order, which a comparison by index relies on. A missing dough gives an empty
// list, just like a bare one.
std::vector<PlacedTopping> TouchPlayer::ToppingsOn(std::string_view dough) {
    std::vector<PlacedTopping> toppings;
    const std::vector<Seen> objects = Objects();
    const auto base = std::find_if(objects.begin(), objects.end(),
                                   [dough](const Seen& object) { return object.path.ends_with(dough); });
    if (base == objects.end()) return toppings;
    const std::string prefix = base->path + "/";
    for (const Seen& object : objects) {
        // Only direct children count, so a part inside a topping isn't taken for another one.
        if (!object.path.starts_with(prefix) || object.path.substr(prefix.size()).find('/') != std::string::npos ||
            !LastName(object.path).starts_with("ToppingItem")) {
            continue;
        }
        toppings.push_back({(object.Centre().x - base->Centre().x) / base->width,
                            (object.Centre().y - base->Centre().y) / base->width});
    }
    return toppings;
}

// The picture travels through a file named after the process id, so that test processes side by
// side don't overwrite each other's, and the file goes once it is read.
engine::render::Image TouchPlayer::Shot() {
    const fs::path file = fs::path(::testing::TempDir()) / ("touch-player-" + std::to_string(::getpid()) + ".png");
    Do("shot " + file.string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::error_code ignored;
    fs::remove(file, ignored);
    std::string error;
    return engine::render::DecodeImage(bytes, error);
}

// Bites at four places around the middle and asks for three signs: a bite sound, a changed picture
// at the first bite, and the move to NewSnapshot within about ten seconds.
bool TouchPlayer::EatThePizza() {
    const auto surface = Find("PadParent/BiteSurface");
    if (!surface) return Failed("no pizza to bite");
    Wait(0.5);  // the mask's wipe goes on, but the picture is in
    Sounds();   // forget the clips before the bites
    const Point middle = surface->Centre();
    const float reach = surface->width * 0.25F;
    // The same place as the loop's first offset, {-1, -1} times reach. The bite mark is sought
    // here, so the two have to change together.
    const Point first{middle.x - reach, middle.y - reach};
    const engine::render::Image before = Shot();
    for (const Point offset : {Point{-1, -1}, {1, -0.5F}, {0, 1}, {0.5F, 0.2F}}) {
        // A bite counts when the finger stays down until the next frame, as a child's finger does.
        Press({middle.x + offset.x * reach, middle.y + offset.y * reach});
        Wait(0.1);
        Release();
        Wait(0.2);
    }
    const engine::render::Image after = Shot();
    const std::vector<std::string> clips = Sounds();
    if (std::none_of(clips.begin(), clips.end(),
                     [](const std::string& clip) { return clip.find("/Bite ") != std::string::npos; })) {
        return Failed("no bite landed on the pizza");
    }
    // Where the first bite went, the picture has changed: a bite mark shows.
    int changed = 0;
    // On a surface 600 wide, reach is 150 and radius 45, so the square compared is 91 by 91
    // pixels.
    const int radius = static_cast<int>(reach * 0.3F);
    for (int y = static_cast<int>(first.y) - radius; y <= static_cast<int>(first.y) + radius; ++y) {
        for (int x = static_cast<int>(first.x) - radius; x <= static_cast<int>(first.x) + radius; ++x) {
            if (x < 0 || y < 0 || x >= before.width || y >= before.height || x >= after.width || y >= after.height) {
                continue;
            }
            // Compares the first three values of each pixel; a pixel counts once however much it
            // differs.
            changed += std::equal(before.At(x, y), before.At(x, y) + 3, after.At(x, y)) ? 0 : 1;
        }
    }
    // Asks for a tenth of the radius squared: with radius 45, at least 203 changed pixels out of
    // 8281.
    if (changed * 10 < radius * radius) return Failed("no bite mark shows where the pizza was bitten");
    for (int tries = 0; tries < 40 && Scene() == "EatingPizza"; ++tries) Wait(0.25);
    return Scene() == "NewSnapshot" || Failed("the eaten pizza led to " + Scene());
}

// Clears what an earlier run with the same name and process id may have left, so that the game
// starts on an empty phone.
Phone::Phone(std::string_view name)
    : folder_(fs::path(::testing::TempDir()) / ("zelu-" + std::string(name) + "-" + std::to_string(::getpid()))) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

// Declare the Phone before the driver it opens: locals are destroyed in reverse, so the driver
// closes before its folder goes.
Phone::~Phone() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

// The video driver is set for the whole process and before the driver opens, so that SDL needs no
// display.
std::unique_ptr<drive::Driver> Phone::Open(glm::ivec2 size, std::uint32_t seed, std::string& error) const {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    app::Options options;
    options.size = size;
    options.seed = seed;
    options.offline = true;
    options.device = folder_;
    return drive::Driver::Open(options, ZELU_RESOURCES, error);
}

}  // namespace test
