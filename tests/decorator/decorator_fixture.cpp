/*
 * Plays the decorator as a user would, through a driver that takes text commands for touches,
 * frames and queries. Each test gets a temporary resource folder, with the phone's storage inside
 * it, and a driver opened on both. Run passes a command on and records a failure if it is not
 * answered with ok; the gestures and lookups are built on it. Some helpers go past the driver and
 * call the scene's objects directly, which works because the app runs in the same process. Logged
 * errors still reported at the end fail the test.
 */
#include "decorator_fixture.h"

#include <unistd.h>

#include <fstream>

#include "app/folders.h"
#include "app/options.h"
#include "decorator/background_manager.h"
#include "decorator/item.h"
#include "engine/graphics/camera.h"
#include "engine/host/host.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "shell/utils/resources.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// The driver's window and the camera conversions below must use the same size, or touches would
// miss their targets.
constexpr int kWidth = 1280, kHeight = 720;

/// The baked resources with a build list that starts at the decorator.
fs::path DecoratorResources() {
    const fs::path baked = engine::ResourceRootBesideProgram(app::kResourceFolder);
    fs::path root = fs::temp_directory_path() / ("zelu-decorator-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Scenes");
    for (const auto& entry : fs::directory_iterator(baked)) {
        if (entry.path().filename() != "Scenes")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    }
    // These are the scenes named in the build list below; a scene added to one has to be added to
    // the other.
    for (const char* scene : {"BackgroundMaker", "BackgroundMakerSnapshot", "Home", "Select"}) {
        const std::string file = std::string(scene) + ".scene";
        fs::create_symlink(baked / "Scenes" / file, root / "Scenes" / file);
    }
    std::ofstream(root / "Scenes/build.json")
        << R"(["Scenes/BackgroundMaker", "Scenes/BackgroundMakerSnapshot", "Scenes/Home", "Scenes/Select"])";
    return root;
}

}  // namespace

DecoratorJourney::DecoratorJourney() {
    resources_ = DecoratorResources();
    phone_ = resources_ / "phone";
    Open();
}

// Errors are read while the driver still exists; it is null if opening failed. Removing the folder
// deletes the links, not the baked files they point to, and takes the phone's storage with it.
DecoratorJourney::~DecoratorJourney() {
    if (driver_) {
        EXPECT_EQ(TakeErrors(), nlohmann::ordered_json::array());
    }
    driver_.reset();
    fs::remove_all(resources_);
}

void DecoratorJourney::Open() {
    app::Options options;
    options.size = glm::ivec2(kWidth, kHeight);
    options.device = phone_;
    std::string error;
    driver_ = drive::Driver::Open(options, resources_, error);
    // A failed assertion leaves Open but not the constructor that called it, so the fixture can
    // exist with a null driver.
    ASSERT_TRUE(driver_) << error;
    // The file store, which the start of the app would have made, keeps the picture of the room.
    if (const auto store = ZeluCore::Utils::LoadFromResources<engine::Template>("ZeluCore/Services/FileManager"))
        engine::Instantiate(*store);
    Run("step 3");
}

// Keeps the driver and the phone and loads just the scene again, so pointers to the old scene's
// objects must be looked up anew.
void DecoratorJourney::Reopen() {
    // The scene ends as leaving it any way would, and starts again from what it saved.
    engine::World::Current().scenes().Load("BackgroundMaker");
    Run("step 3");
}

nlohmann::ordered_json DecoratorJourney::Run(const std::string& command) {
    auto answer = driver_->Run(command);
    // Not fatal, so the answer is still returned to the caller, error details included.
    EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
    return answer;
}

nlohmann::ordered_json DecoratorJourney::TakeErrors() {
    return Run("errors")["lines"];
}

// The 20 frames after the release give the scene time to react before the test looks at it.
void DecoratorJourney::Tap(float x, float y) {
    Run("down " + std::to_string(x) + " " + std::to_string(y));
    Run("up");
    Run("step 20");
}

// The first point presses and the others move: {(10, 20), (30, 40)} sends a down at 10, 20 and a
// move to 30, 40. At least one point is needed, since the closing up belongs to a down. The
// pointer rests five frames on the last point before it is released.
void DecoratorJourney::Drag(std::initializer_list<std::pair<float, float>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        Run(std::string(first ? "down " : "move ") + std::to_string(x) + " " + std::to_string(y));
        first = false;
    }
    Run("step 5");
    Run("up");
    Run("step 40");
}

std::optional<std::pair<float, float>> DecoratorJourney::Center(const std::string& path) {
    const auto tree = Run("tree");
    for (const auto& entry : tree["objects"]) {
        if (entry["path"] != path) continue;
        const auto& r = entry["rect"];
        // The rectangle is x, y, width and height, so {100, 50, 40, 20} has its centre at 120, 60.
        // The first object with the path wins, and none gives an empty result.
        return std::pair{r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
    }
    return std::nullopt;
}

void DecoratorJourney::TapObject(const std::string& path) {
    const auto at = Center(path);
    // The assertion returns here when the object is not found, before the empty result would be
    // read.
    ASSERT_TRUE(at) << path << " is not on screen";
    Tap(at->first, at->second);
}

std::pair<float, float> DecoratorJourney::ScreenOf(engine::Vec2 world) const {
    const auto* camera = Manager().Camera();
    const engine::Vec2 screen = camera->WorldToScreen(world, {kWidth, kHeight});
    // The camera counts y from the bottom and the driver's touches from the top: at a height of
    // 720, y 700 becomes 20.
    return {screen.x, kHeight - screen.y};
}

BackgroundMaker::BackgroundMakerManager& DecoratorJourney::Manager() const {
    auto* manager = BackgroundMaker::BackgroundMakerManager::Instance();
    // Throws because a function that returns a reference cannot use a fatal assertion, and there
    // is nothing to refer to.
    if (!manager) throw std::runtime_error("the decorator is not open");
    return *manager;
}

// Gives null when the scene has no object named Room, so callers have to check.
BackgroundMaker::BackgroundMakerBackgroundManager* DecoratorJourney::Background() const {
    auto* room = engine::World::Current().scenes().Find("Room");
    return room ? room->Get<BackgroundMaker::BackgroundMakerBackgroundManager>() : nullptr;
}

// Keeps the camera's y, unlike ScreenOf, because the event goes straight to an item's handlers and
// not through the driver. Press and current position are equal, so the drag has covered no
// distance.
engine::ui::PointerEvent DecoratorJourney::EventAt(engine::Vec2 world) const {
    engine::ui::PointerEvent event;
    event.position = Manager().Camera()->WorldToScreen(world, {kWidth, kHeight});
    event.pressPosition = event.position;
    event.dragging = true;
    return event;
}

// Begins and ends a drag at the item's own position, which runs its drop handling without moving
// it elsewhere first.
void DecoratorJourney::DropInPlace(BackgroundMaker::BackgroundMakerItem& item) {
    auto event = EventAt(item.transform().position());
    item.OnBeginDrag(event);
    item.OnEndDrag(event);
}

}  // namespace test
