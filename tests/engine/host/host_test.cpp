/*
 * Opens a real host without a visible window, on a temporary resource folder with a scene half red
 * and half white, and drives it as a program would. Tests send it window and touch events, advance
 * it by exact frames or by the clock, then look at the world's state, the frames drawn and the
 * pixels. Some tests close the fixture's host and open their own, to check a fresh start, picture
 * sizes and loading before the window opens.
 */
#include "engine/host/host.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "engine/graphics/drawing.h"
#include "engine/graphics/screen_capture.h"
#include "engine/graphics/sprite.h"
#include "engine/host/activity.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register.h"
#include "support/log_guard.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using engine::platform::EventKind;

/// Writes down each pause and resume that reaches the game.
class Sleeper : public engine::Extends<Sleeper, engine::Component> {
public:
    static void Describe(engine::Type<Sleeper>& /*type*/) {}
    std::vector<bool> pauses;

protected:
    // Each call is kept, so a pause told twice would show as an extra entry.
    void OnAppPause(bool paused) override { pauses.push_back(paused); }
};

/// Two seconds after its first frame, paints the red half blue and notes the frame.
class Painter : public engine::Extends<Painter, engine::Component> {
public:
    static void Describe(engine::Type<Painter>& /*type*/) {}
    // Stays at -1 until the colour has changed; the test loops on that.
    long painted_at = -1;

protected:
    void OnStart() override { StartRoutine(Paint()); }

private:
    engine::Routine Paint() {
        co_await engine::Seconds(2);
        engine::World& world = engine::World::Current();
        // Goes through the setter, unlike the test that later writes the colour field directly to
        // make a change nobody reports.
        world.scenes().Find("Red")->Get<engine::ui::Image>()->SetColor({0, 0, 1, 1});
        painted_at = world.frame();
    }
};

// A 200x100 screen: red on its left half, white on its right.
constexpr std::string_view kHalves = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "Sleeper"}],
  "children": [
    {"name": "Red", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
        "sizeDelta": [0, 0]}, {"type": "Image", "color": "#ff0000"}]},
    {"name": "White", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}, {"type": "Image"}]}]}]})";

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this when its video starts, so it must be set before the host opens; the
        // offscreen driver needs no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The random number keeps test processes running side by side out of each other's folders.
        root_ = fs::temp_directory_path() / ("zelu-host-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "Scenes");
        std::ofstream(root_ / "Scenes" / "Halves.scene") << kHalves;
        engine::Resources::SetRoot(root_);
        std::string error;
        host_ = engine::Host::Open({.window = {.size = {200, 100}, .headless = true}, .realTime = real_time_}, error);
        ASSERT_TRUE(host_) << error;
        // The scene names its components by type, so the types must be known before it is loaded.
        engine::ui::RegisterTypes();
        engine::Registry::Add<Sleeper>("Sleeper");
        engine::Registry::Add<Painter>("Painter");
        host_->world().scenes().SetBuildList({"Scenes/Halves"});
        host_->world().scenes().Load("Halves");
        // One frame, so that each test begins with the scene active.
        host_->Advance(1);
    }
    void TearDown() override {
        // The host goes first, while the files its world was loaded from still exist.
        host_.reset();
        // With an error code the removal does not throw, so a leftover folder can not fail a test.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    engine::World& world() { return host_->world(); }
    /// A channel of a pixel counted from the top left: 0 red, 1 green.
    static int ByteAt(const engine::render::Image& shot, int x, int y, int channel) { return shot.At(x, y)[channel]; }

    // Read once, when SetUp opens the host; a derived fixture must set it in its constructor.
    bool real_time_ = false;
    fs::path root_;
    std::unique_ptr<engine::Host> host_;
};

TEST_F(HostTest, MinimisingPausesTheAppAndRestoringResumesIt) {
    std::vector<bool> told;
    // The pause is followed along two ways, the host's own signal and the component in the scene,
    // and both must tell of it once.
    host_->pauseChanged.Add([&](bool paused) { told.push_back(paused); });
    const Sleeper* sleeper = world().scenes().Find("Canvas")->Get<Sleeper>();
    const long before = world().frame();

    host_->Handle({.kind = EventKind::Minimised});
    host_->Handle({.kind = EventKind::Minimised});  // said twice: paused once
    EXPECT_TRUE(host_->paused());
    EXPECT_TRUE(world().paused());
    host_->Advance(10);
    EXPECT_EQ(world().frame(), before) << "no frame runs while minimised";

    host_->Handle({.kind = EventKind::Restored});
    EXPECT_FALSE(world().paused());
    host_->Advance(3);
    EXPECT_EQ(world().frame(), before + 3);
    EXPECT_THAT(sleeper->pauses, testing::ElementsAre(true, false));
    EXPECT_THAT(told, testing::ElementsAre(true, false));
}

TEST_F(HostTest, AResizedWindowShowsTheSameScreenScaledAndScalesTouchesBack) {
    host_->Handle({.kind = EventKind::Resized, .size = {100, 50}});
    EXPECT_EQ(world().screenSize(), engine::Vec2(200, 100)) << "the screen keeps its size";
    world().Step();
    const auto shot = host_->renderer().ReadPixels();
    ASSERT_EQ(shot.width, 100);
    ASSERT_EQ(shot.height, 50);
    // The seam lies at x = 50 in the smaller window, so 45 and 55 are close on either side and a
    // shifted picture would show. Green tells the halves apart: red has none, white has it full.
    EXPECT_EQ(ByteAt(shot, 45, 25, 0), 255);
    EXPECT_EQ(ByteAt(shot, 45, 25, 1), 0) << "the red half fills the left half of the smaller window";
    EXPECT_EQ(ByteAt(shot, 55, 25, 1), 255) << "and the white half the right";

    host_->Handle({.kind = EventKind::PointerDown, .finger = 0, .position = {75, 10}});
    world().Step();
    ASSERT_EQ(world().input().events().size(), 1U);
    // The window shows 200 pixels across 100, so positions double: (75, 10) becomes (150, 20).
    EXPECT_EQ(world().input().events()[0].position, engine::Vec2(150, 20)) << "touches come in screen pixels";

    // Now taller than wide: the screen's sides swap, and the window is again half its size.
    host_->Handle({.kind = EventKind::Resized, .size = {50, 100}});
    EXPECT_EQ(world().screenSize(), engine::Vec2(100, 200)) << "only turning the window turns the screen";
}

TEST_F(HostTest, AStillScreenRestsYetItsRoutinesWakeOnTimeAndEveryChangeShows) {
    const Painter& painter = engine::Object::Create("Painter").Add<Painter>();
    const long first = world().frame() + 1;  // its first frame, which starts the wait
    int resting = 0;
    // The wait should take 120 frames; the limit of 200 ends the loop if the routine never wakes.
    while (painter.painted_at < 0 && world().frame() < first + 200) {
        // Counted anew before each frame, so the difference below is that one frame's drawing.
        const auto drawn = host_->drawing().framesDrawn();
        host_->Advance(1);
        resting += world().resting() ? 1 : 0;
        if (painter.painted_at < 0) continue;
        EXPECT_EQ(host_->drawing().framesDrawn(), drawn + 1) << "the frame that woke the routine shows its change";
    }
    // Two seconds at 60 frames a second make 120.
    EXPECT_EQ(painter.painted_at, first + 120) << "two seconds to the frame, resting or not";
    EXPECT_GT(resting, 60) << "the screen rested while nothing moved";
    // Channel 2 is blue, and (50, 50) lies in the left half, which had no blue before.
    EXPECT_EQ(ByteAt(engine::ScreenCapture::Take(world()), 50, 50, 2), 255) << "the red half turned blue";

    // Resting again, a touch wakes the very next frame; and a change that no one reports shows all the same.
    const auto rest = [&] {
        // Gives up after twice the frames the world stays awake, and the result says whether it
        // came to rest.
        for (int i = 0; i < 2 * engine::World::kAwakeFrames && !world().resting(); ++i) host_->Advance(1);
        return world().resting();
    };
    ASSERT_TRUE(rest());
    host_->Handle({.kind = EventKind::PointerDown, .finger = 0, .position = {50, 50}});
    host_->Advance(1);
    EXPECT_FALSE(world().resting());
    host_->Handle({.kind = EventKind::PointerUp, .finger = 0, .position = {50, 50}});
    ASSERT_TRUE(rest());
    // Writing the field tells nobody, so the world keeps resting until its own check, which comes
    // within kRestCheckFrames. The change must then cost exactly one drawn frame.
    world().scenes().Find("White")->Get<engine::ui::Image>()->color = {0, 1, 0, 1};
    const auto drawn = host_->drawing().framesDrawn();
    host_->Advance(engine::World::kRestCheckFrames);
    EXPECT_EQ(host_->drawing().framesDrawn(), drawn + 1);
}

class RealTimeHost : public HostTest {
protected:
    // The constructor runs before SetUp, which opens the host with this value.
    RealTimeHost() { real_time_ = true; }
};

TEST_F(RealTimeHost, FramesFollowTheClockAndCatchUpAFewAtMost) {
    using Clock = std::chrono::steady_clock;
    // One frame first, so that the sleep below falls between two frames.
    host_->RunFrame();

    std::this_thread::sleep_for(std::chrono::milliseconds(250));  // fifteen frames late
    long before = world().frame();
    host_->RunFrame();
    // At 60 a second the sleep is worth 15 frames, but one call makes up no more than the limit;
    // the rest are dropped, or the loop below would run too many.
    EXPECT_EQ(world().frame() - before, engine::Host::kMaxCatchUpFrames);

    before = world().frame();
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(500)) host_->RunFrame();
    const long frames = world().frame() - before;
    // Half a second is 30 frames, with two to spare for the edges; the lower bound leaves room for
    // a slow machine.
    EXPECT_LE(frames, 32) << "60 a second, however fast the loop could go";
    EXPECT_GE(frames, 20);
}

TEST_F(HostTest, AHostOpenedAfterAnotherStartsAfresh) {
    host_.reset();
    std::string error;
    host_ = engine::Host::Open({.window = {.size = {200, 100}, .headless = true}, .realTime = false}, error);
    ASSERT_TRUE(host_) << error;
    host_->Advance(2);
    EXPECT_TRUE(engine::ui::Canvas::Roots().empty()) << "the first world's canvases went with it";
}

/// A resource that decodes on any thread, and for as long as `hold` is set.
struct Slow {};
// Atomic because the loader may read it on a worker while the test changes it.
std::atomic<bool> hold = false;

TEST_F(HostTest, ANextScenesPicturesAreWorkUnderWayAndTheWindowRunsTheOldSceneMeanwhile) {
    engine::Resources::AddLoader<Slow>(
        ".slow",
        [](std::string_view, const engine::Bytes&) {
            while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return std::make_shared<Slow>();
        },
        true);
    // The object has no component that uses the resource; its name alone spells the path.
    std::ofstream(root_ / "Scenes" / "Next.scene") << R"({"objects": [{"name": "Scenes/picture"}]})";
    std::ofstream(root_ / "Scenes" / "picture.slow") << "x";
    world().scenes().SetBuildList({"Scenes/Halves", "Scenes/Next"});
    // Set before the load, so that decoding can not end before the checks below.
    hold = true;
    world().scenes().Load("Next");
    EXPECT_TRUE(engine::activity::WorkUnderWay()) << "a driver waits for it";
    for (int i = 0; i < 3; ++i) host_->RunFrame();
    EXPECT_EQ(world().scenes().active().name(), "Halves");
    // Must be let go before the wait that follows, which ends only when the loader returns.
    hold = false;
    while (engine::activity::WorkUnderWay()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = std::chrono::steady_clock::now();
    // The new scene takes over inside a frame, so frames are run until it does, for five seconds
    // at most.
    while (world().scenes().active().name() != "Next" &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        host_->RunFrame();
    }
    EXPECT_EQ(world().scenes().active().name(), "Next");
}

TEST_F(HostTest, BakedPicturesAreDecodedAsLargeAsTheScreenShowsThemAndAnewWhenItTurns) {
    host_.reset();
    const auto png = engine::render::EncodePng(engine::render::Image(600, 300, engine::kWhite));
    fs::create_directories(root_ / "Pictures");
    std::ofstream(root_ / "Pictures" / "large.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    engine::RegisterSpriteLoader();
    std::string error;
    // Its pictures are shown whole on a screen of 400x200: this one shows half of each side.
    host_ = engine::Host::Open(
        {.window = {.size = {200, 100}, .headless = true}, .realTime = false, .pictureScreen = {400, 200}}, error);
    ASSERT_TRUE(host_) << error;
    // Unloading first makes the picture be decoded again at the scale now in force; the texture's
    // size then tells what reached the card.
    const auto on_card = [] {
        engine::Resources::Unload();
        const auto sprite = engine::Resources::Load<engine::Sprite>("Pictures/large");
        return sprite ? sprite->texture().Size() : glm::ivec2();
    };
    // 200 / 400 and 100 / 200 are both a half, so 600x300 becomes 300x150.
    EXPECT_EQ(on_card(), glm::ivec2(300, 150));
    host_->Handle({.kind = EventKind::Resized, .size = {100, 200}});
    // The sides now give 100 / 400 and 200 / 200; the larger counts, so the picture is decoded
    // whole.
    EXPECT_EQ(on_card(), glm::ivec2(600, 300)) << "turned, the screen is as tall as the pictures' one";
}

TEST_F(HostTest, AFirstScreenAskedForBeforeTheWindowOpensHasItsPicturesReadyForItsFirstFrame) {
    host_.reset();
    const auto png = engine::render::EncodePng(engine::render::Image(600, 300, engine::kWhite));
    fs::create_directories(root_ / "Pictures");
    const fs::path picture = root_ / "Pictures" / "large.png";
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    engine::RegisterSpriteLoader();
    std::ofstream(root_ / "Scenes" / "Start.scene") << R"({"objects": [{"name": "Loader"}]})";
    std::ofstream(root_ / "Scenes" / "First.scene") << R"({"objects": [{"name": "Canvas",
      "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Banner", "components": [{"type": "RectTransform"},
          {"type": "Image", "sprite": "Pictures/large"}]}]}]})";
    std::string error;
    // Create gives a host with a world but no open window; OpenWindow follows once the scenes have
    // been asked for.
    host_ = engine::Host::Create(
        {.window = {.size = {200, 100}, .headless = true}, .realTime = false, .pictureScreen = {400, 200}}, error);
    ASSERT_TRUE(host_) << error;
    engine::SceneManager& scenes = world().scenes();
    scenes.SetBuildList({"Scenes/Start", "Scenes/First"});
    scenes.Load("Start");
    // Starts on the pictures of a scene that is not yet loaded; the build list above must already
    // name it.
    scenes.PrepareAhead("First");
    ASSERT_TRUE(host_->OpenWindow(error)) << error;
    scenes.Load("First");
    while (scenes.preparing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Read once, before the window opened, at the size the screen shows it: it is not let go and read again when
    // the first scenes load, which the log would tell now that the file is gone.
    fs::remove(picture);
    host_->Advance(1);
    EXPECT_EQ(scenes.active().name(), "First");
    const auto sprite = engine::Resources::Load<engine::Sprite>("Pictures/large");
    ASSERT_TRUE(sprite);
    // Half size, as in the test before, although decoding was asked for when no window was open:
    // the scale comes from the requested window size.
    EXPECT_EQ(sprite->texture().Size(), glm::ivec2(300, 150));
}

}  // namespace
}  // namespace test
