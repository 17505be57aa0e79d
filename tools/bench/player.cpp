#include "bench/player.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "bench/measure.h"
#include "drive/driver.h"
#include "engine/graphics/drawing.h"
#include "engine/host/activity.h"
#include "engine/host/host.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer.h"

namespace bench {
namespace {

using engine::platform::EventKind;
constexpr int kDragMoves = 12;

}  // namespace

Player::Player(drive::Driver& driver, glm::ivec2 size) : driver_(driver), size_(size) {
    last_scene_ = Scene();
    last_start_up_ = driver_.host().world().scenes().active().buildIndex() == 0;
    stage_ = last_scene_;
}

std::string Player::Scene() const {
    return driver_.host().world().scenes().active().name();
}

engine::Vec2 Player::Canvas(float x, float y) const {
    const float scale = static_cast<float>(size_.x) / 2048.0F;
    return {static_cast<float>(size_.x) / 2 + x * scale, static_cast<float>(size_.y) / 2 - y * scale};
}

double Player::Frame() {
    while (engine::activity::WorkUnderWay()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    driver_.host().drawing().SetEnabled(drawing_);
    const double start = Now();
    driver_.host().Advance(1);
    const double took = Now() - start;
    const std::string scene = Scene();
    if (scene != last_scene_) {
        // The launch comes before any change: the first scene out of the empty one that stands before any load, and
        // the first screen out of the start-up scene (the first of the build list, which makes the app's services
        // and moves on by itself). The start-up's last frame is noted apart, so that it is seen all the same.
        if (last_start_up_) {
            start_up_ = took;
        } else if (!last_scene_.empty()) {
            scene_changes_.push_back({last_scene_ + " to " + scene, took, ResidentMegabytes(getpid())});
        }
        last_scene_ = scene;
        last_start_up_ = driver_.host().world().scenes().active().buildIndex() == 0;
        stage_ = scene;
    } else {
        (drawing_ ? drawn_ : undrawn_)[stage_].push_back(took);
    }
    return took;
}

void Player::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

std::vector<Player::Target> Player::SettledThumbs(int frames) {
    std::vector<Target> last;
    for (int i = 0; i < frames; ++i) {
        auto thumbs = Find("BackgroundMakerThumb");
        std::erase_if(thumbs, [&](const Target& thumb) {
            return thumb.size.x <= 0 || thumb.size.y <= 0 || !Reaches(thumb.centre, thumb.path);
        });
        if (!thumbs.empty() && thumbs == last) return thumbs;
        last = std::move(thumbs);
        Frame();
    }
    return {};
}

std::size_t Player::ItemsInRoom() {
    return Find("BackgroundMakerItem", false).size();
}

void Player::Tap(engine::Vec2 at) {
    driver_.host().Handle({.kind = EventKind::PointerDown, .finger = 0, .position = at});
    Frame();
    driver_.host().Handle({.kind = EventKind::PointerUp, .finger = 0, .position = at});
    Frame();
}

void Player::Drag(engine::Vec2 from, engine::Vec2 to, int moves, bool press) {
    if (press) {
        driver_.host().Handle({.kind = EventKind::PointerDown, .finger = 0, .position = from});
        Frame();
    }
    for (int i = 1; i <= moves; ++i) {
        const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
        driver_.host().Handle({.kind = EventKind::PointerMove, .finger = 0, .position = at});
        Frame();
    }
    driver_.host().Handle({.kind = EventKind::PointerUp, .finger = 0, .position = to});
    Frame();
}

std::vector<Player::Target> Player::Find(const std::string& component, bool on_screen) {
    std::vector<Target> found;
    const Json tree = driver_.Run("tree");
    for (const auto& object : tree["objects"]) {
        const auto& names = object["components"];
        if (std::none_of(names.begin(), names.end(),
                         [&](const Json& name) { return name.get<std::string>().ends_with(component); })) {
            continue;
        }
        const auto& rect = object["rect"];
        const engine::Vec2 centre{rect[0].get<float>() + rect[2].get<float>() / 2,
                                  rect[1].get<float>() + rect[3].get<float>() / 2};
        if (on_screen && (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(size_.x) ||
                          centre.y >= static_cast<float>(size_.y))) {
            continue;
        }
        found.push_back({object["path"].get<std::string>(), centre, {rect[2].get<float>(), rect[3].get<float>()}});
    }
    return found;
}

std::string Player::HitAt(engine::Vec2 at) const {
    engine::World& world = driver_.host().world();
    // The pointer's points are measured from the bottom left.
    const auto hits = engine::ui::EventSystem::Of(world).RaycastAll({at.x, world.screenSize().y - at.y});
    return hits.empty() || !hits.front().object ? "nothing" : hits.front().object->Path();
}

bool Player::Reaches(engine::Vec2 at, std::string_view path) const {
    return HitAt(at).find(path) != std::string::npos;
}

bool Player::Middle(const std::vector<Target>& cards) const {
    return std::any_of(cards.begin(), cards.end(), [&](const Target& card) {
        return std::abs(card.centre.x - static_cast<float>(size_.x) / 2) < 100;
    });
}

bool Player::Await(const std::string& scene, int frames) {
    for (int i = 0; i < frames && Scene() != scene; ++i) Frame();
    if (Scene() == scene) return true;
    faults_.push_back("waited for " + scene + " in " + Scene() + " after " +
                      std::to_string(memory_after_pizza_.size()) + " pizzas");
    if (const char* shot = std::getenv("ZELU_BENCH_SHOT")) driver_.Run(std::string("shot ") + shot);
    return false;
}

void Player::PlayPizzas(int pizzas) {
    if (!Await("Home", 600)) return;
    Frames(120);
    Tap({static_cast<float>(size_.x) / 2, static_cast<float>(size_.y) * 0.657F});
    for (int pizza = 1; pizza <= pizzas; ++pizza) {
        drawing_ = pizza % 2 == 1;
        if (!Await("Select", 200)) return;
        Frames(120);
        // The next chef comes into focus; after the last one, the pizzeria does: one card back then. A tap while
        // the cards still glide is taken for a swipe, so it is tried again.
        for (int attempt = 0; attempt < 4 && Scene() == "Select"; ++attempt) {
            if (Middle(Find("SelectMyPizzeriaButton")) && !Middle(Find("SelectCharacterButton"))) {
                Drag(Canvas(-600, 0), Canvas(600, 0), 6);
                Frames(90);
            }
            Tap(Canvas(0, 0));  // the chef in the middle
            for (int i = 0; i < 120 && Scene() == "Select"; ++i) Frame();
        }
        if (!Await("PreparationPhaseOne", 120)) return;
        Frames(120);
        Tap(Canvas(874, 436));  // skip the bowl
        if (!Await("PreparationPhaseTwo", 200)) return;
        Frames(120);
        Tap(Canvas(-400, 8));  // the first dough shape
        Frames(120);
        // Fourteen steps, each on the next button; a tap that comes while a step still animates is lost, so
        // there are taps to spare.
        for (int step = 1; step <= 24 && Scene() == "PreparationPhaseTwo"; ++step) {
            stage_ = "PreparationPhaseTwo " + std::to_string(step);
            // The kitchen's next button, timed once.
            if (pizza != 1 || step != 1 || !TimedTouch(Canvas(845, -398), false)) Tap(Canvas(845, -398));
            Frames(150);
        }
        if (!Await("NewSnapshot", 1500)) return;
        Frames(300);
        Tap(Canvas(720, 190));  // play the next chef
        drawing_ = true;
        if (!Await("Select", 200)) return;
        memory_after_pizza_.push_back(ResidentMegabytes(getpid()));
    }
}

void Player::FurnishRoom(int items) {
    drawing_ = true;
    if (!Await("Select", 200)) return;
    Frames(180);
    // The pizzeria is the last card of the carousel: swipe until it stands in the middle, then tap it.
    // While the cards fly in they all stand in the middle.
    const auto centred = [&] {
        return Middle(Find("SelectMyPizzeriaButton")) && !Middle(Find("SelectCharacterButton"));
    };
    for (int attempt = 0; attempt < 16 && Scene() == "Select"; ++attempt) {
        if (centred()) {
            Tap(Canvas(0, 0));
            Frames(30);
        } else {
            Drag(Canvas(600, 0), Canvas(-600, 0), 6);
            Frames(60);
        }
    }
    if (!Await("BackgroundMaker", 300)) return;
    Frames(240);
    // The paint roller opens the catalogue bar.
    const auto edit = Find("BackgroundMakerEditButton");
    if (!edit.empty()) Tap(edit.front().centre);
    Frames(120);
    // The categories of things to put in the room; paint and floors only colour it.
    std::vector<Target> tabs = Find("BackgroundMakerCategory");
    std::erase_if(tabs,
                  [](const Target& tab) { return tab.path.ends_with("TabPaint") || tab.path.ends_with("TabFloor"); });
    // Frames are drawn in the room once it is furnished; until then only the game's own work is timed.
    drawing_ = false;
    std::uint32_t seed = 1;
    constexpr int kPullTries = 3;
    for (int item = 0; item < items && !tabs.empty(); ++item) {
        if (item % 10 == 0) {
            // The thumbnails of the category left shrink away first, standing still for a moment before they go.
            Tap(tabs[static_cast<std::size_t>(item / 10) % tabs.size()].centre);
            Frames(30);
        }
        seed = seed * 1664525U + 1013904223U;
        // Somewhere in the room, clear of the bar on the right.
        const engine::Vec2 to{static_cast<float>(seed % 1000) / 1000 * static_cast<float>(size_.x) * 0.4F +
                                  static_cast<float>(size_.x) * 0.05F,
                              static_cast<float>((seed >> 10) % 1000) / 1000 * static_cast<float>(size_.y) * 0.7F +
                                  static_cast<float>(size_.y) * 0.15F};
        const std::size_t before = ItemsInRoom();
        bool placed = false;
        for (int attempt = 0; attempt < kPullTries && !placed; ++attempt) {
            const auto thumbs = SettledThumbs(180);
            if (thumbs.empty()) break;
            // A thumbnail gives up its item to a pull to the left; other pulls scroll the catalogue.
            const engine::Vec2 from = thumbs[static_cast<std::size_t>(item) % thumbs.size()].centre;
            driver_.host().Handle({.kind = EventKind::PointerDown, .finger = 0, .position = from});
            Frame();
            driver_.host().Handle(
                {.kind = EventKind::PointerMove, .finger = 0, .position = from - engine::Vec2(40, 0)});
            Frame();
            Drag(from - engine::Vec2(40, 0), to, kDragMoves, false);
            placed = ItemsInRoom() > before;
        }
        if (!placed) {
            faults_.push_back("no item could be pulled into the decorator after " + std::to_string(item) + " items");
            if (const char* shot = std::getenv("ZELU_BENCH_SHOT")) driver_.Run(std::string("shot ") + shot);
            break;
        }
    }
    drawing_ = true;
    if (tabs.empty()) faults_.push_back("no categories in the decorator");
    // The catalogue closes again, so that the room is seen whole.
    if (!edit.empty()) Tap(edit.front().centre);
    Frames(60);
    const std::size_t placed = ItemsInRoom();
    if (items > 0 && placed == 0) {
        faults_.push_back("no item came into the room");
        if (const char* shot = std::getenv("ZELU_BENCH_SHOT")) driver_.Run(std::string("shot ") + shot);
    }
    stage_ = "BackgroundMaker with " + std::to_string(placed) + " items";
    drawing_ = true;
    Frames(300);
    drawing_ = false;
    Frames(300);
    drawing_ = true;
}

void Player::StillAndHidden(double seconds) {
    engine::Host& host = driver_.host();
    const auto measure = [&](const char* what) {
        const auto drawn = host.drawing().framesDrawn();
        const double cpu = ProcessorSeconds();
        const double start = Now();
        while (Now() - start < seconds) host.RunFrame();
        still_[what].push_back(
            {{"frames", host.drawing().framesDrawn() - drawn}, {"core", (ProcessorSeconds() - cpu) / (Now() - start)}});
    };
    Frames(300);  // let the screen settle
    measure("still");
    // Unmapped as a window manager minimises it; the host pauses on the system's word.
    const std::string window = "$(xdotool search --name '^Zelu Pizza$' | head -1)";
    std::system(("xdotool windowunmap --sync " + window + " >/dev/null 2>&1").c_str());
    for (double until = Now() + 5; !host.paused() && Now() < until;) host.RunFrame();
    if (!host.paused()) faults_.push_back("the unmapped window did not pause");
    measure("minimised");
    std::system(("xdotool windowmap --sync " + window + " >/dev/null 2>&1").c_str());
    for (double until = Now() + 5; host.paused() && Now() < until;) host.RunFrame();
}

bool Player::Settle(int frames) {
    constexpr int kRestFrames = 60;
    engine::Drawing& drawing = driver_.host().drawing();
    for (int i = 0, resting = 0; i < frames; ++i) {
        const auto before = drawing.framesDrawn();
        Frame();
        resting = drawing.framesDrawn() == before ? resting + 1 : 0;
        if (resting == kRestFrames) return true;
    }
    return false;
}

bool Player::TimedTouch(engine::Vec2 at, bool slide_off, const std::string& expected) {
    engine::Host& host = driver_.host();
    if (!drawing_ || !Settle(600)) {
        faults_.push_back(Scene() + " does not keep still: no touch can be timed there");
        return false;
    }
    const std::string hit = HitAt(at);
    if (!expected.empty() && !hit.starts_with(expected)) {
        faults_.push_back("on " + Scene() + ", " + hit + " covers " + expected + ": its touch is not timed");
        return false;
    }
    const auto before = host.drawing().framesDrawn();
    host.Handle({.kind = EventKind::PointerDown, .finger = 0, .position = at});
    int frames = 0;
    while (frames < 60 && host.drawing().framesDrawn() == before) {
        Frame();
        ++frames;
    }
    touch_frames_.push_back(frames);
    touches_.push_back(Scene() + ": " + hit);
    if (slide_off) {
        host.Handle({.kind = EventKind::PointerMove, .finger = 0, .position = {-100, -100}});
        Frame();
        at = {-100, -100};
    }
    host.Handle({.kind = EventKind::PointerUp, .finger = 0, .position = at});
    Frame();
    return true;
}

void Player::TouchToPicture() {
    // The menu button opens the menu, whose camera takes a photo.
    const auto menus = Find("BackgroundMakerHamburgerMenu");
    if (menus.empty() || !TimedTouch(menus.front().centre, false, menus.front().path)) return;
    Frames(60);  // the menu's buttons slide out
    const auto cameras = Find("BackgroundMakerCameraButton");
    if (cameras.empty() || !TimedTouch(cameras.front().centre, true, cameras.front().path)) return;
    // The photo comes down over the room: into the bin with it, and the room is back.
    Frames(120);
    for (const Target& bin : Find("Button")) {
        if (bin.path.ends_with("/Trash")) Tap(bin.centre);
    }
    Frames(120);
}

Player::Json Player::Report() const {
    Json stages = Json::object();
    for (const auto& [stage, frames] : drawn_) stages[stage]["drawn"] = frames;
    for (const auto& [stage, frames] : undrawn_) stages[stage]["undrawn"] = frames;
    Json changes = Json::array();
    for (const auto& change : scene_changes_) changes.push_back({change.what, change.seconds, change.memory});
    return {{"stages", stages},
            {"sceneChanges", changes},
            {"startUpEnd", start_up_},
            {"memoryAfterPizza", memory_after_pizza_},
            {"peak", PeakMegabytes(getpid())},
            {"still", still_},
            {"touchFrames", touch_frames_},
            {"touched", touches_},
            {"faults", faults_}};
}

}  // namespace bench
