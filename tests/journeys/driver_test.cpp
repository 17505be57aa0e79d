// The driver's protocol: one line of JSON for each command, with the fields each adds, on a small scene of its own.
#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "drive/driver.h"
#include "engine/graphics/drawing.h"
#include "engine/host/activity.h"
#include "engine/host/host.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"
#include "support/log_guard.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Json = drive::Driver::Json;

// One scene on a 400x300 screen: a 100x50 box whose top-left corner is 10 pixels from the left and 20 from the top,
// which beeps when tapped, and an object of a class that does not exist.
constexpr std::string_view kScene = R"({"objects": [{"name": "Canvas", "tag": "Board",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [{"name": "Box", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
      "pivot": [0, 1], "anchoredPosition": [10, -20], "sizeDelta": [100, 50]}, {"type": "Image"},
      {"type": "AudioSource", "clip": "Sounds/Beep"},
      {"type": "Button", "onClick": [{"target": "Canvas/Box", "method": "AudioSource.Play"}]},
      {"type": "Journey::Marker"}]},
    {"name": "Hidden", "active": false}]},
  {"name": "Odd", "components": [{"type": "Ghost"}]}]})";

/// A class registered under a namespace, as the framework's are.
class Marker : public engine::Extends<Marker, engine::Component> {
public:
    // Empty because the class has no fields for a scene to set; a registered name is enough for
    // this test.
    static void Describe(engine::Type<Marker>& /*type*/) {}
};

// Gives each test a folder with its own resources and phone. Tests that talk to a driver in this
// process call Open first; those that start the real program use the folder alone.
class Driving : public ::testing::Test {
protected:
    Driving() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The random number keeps tests that run at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("zelu-drive-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "resources" / "Scenes");
        fs::create_directories(root / "resources" / "Sounds");
        std::ofstream(root / "resources" / "Scenes" / "build.json") << R"(["Scenes/Probe"])";
        std::ofstream(root / "resources" / "Scenes" / "Probe.scene") << kScene;
        // The scene's clip "Sounds/Beep" needs a sound that can be decoded, so a real one is
        // copied under that name.
        fs::copy_file(fs::path(ZELU_RESOURCES) / "Sounds" / "ZZZZElu.ogg", root / "resources" / "Sounds" / "Beep.ogg");
    }
    ~Driving() override {
        // The driver works on files in this folder, so it ends before the folder is removed. The
        // error code keeps remove_all from throwing out of a destructor.
        driver.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void Open() {
        app::Options options;
        options.device = root / "phone";
        options.size = glm::ivec2(400, 300);
        std::string error;
        // The scene's "Odd" object names the class Ghost, which is registered nowhere, so its name
        // is expected in the log.
        ExpectError("Ghost");
        driver = drive::Driver::Open(options, root / "resources", error);
        ASSERT_TRUE(driver) << error;
        engine::Registry::Add<Marker>("Journey::Marker");  // before the first frame reads the scene
    }
    // Sends one command and checks what holds for each answer: ok is a boolean, the scene is
    // Probe, the time is a number, and an error is present exactly when ok is false. Callers then
    // look at just the fields of their own command.
    Json Run(const std::string& command) {
        Json answer = driver->Run(command);
        EXPECT_TRUE(answer["ok"].is_boolean()) << answer.dump();
        EXPECT_EQ(answer["scene"], "Probe") << answer.dump();
        EXPECT_TRUE(answer["time"].is_number()) << answer.dump();
        EXPECT_EQ(answer.contains("error"), !answer["ok"].get<bool>()) << answer.dump();
        return answer;
    }
    // Reads the file itself and not the preferences in memory, so it shows what has been written
    // so far. A missing file gives an empty string.
    std::string OnDisk() const {
        std::ifstream in(root / "phone" / "apps" / "com.zelu.pizza" / "preferences.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root;
    std::unique_ptr<drive::Driver> driver;
};

TEST_F(Driving, EachCommandAnswersWithItsFields) {
    Open();
    // Six frames at 60 a second are 0.1 seconds. The times further down count on from here, as
    // asking for errors, the tree or sounds runs no frame.
    EXPECT_EQ(Run("step 6")["time"], 0.1);
    EXPECT_THAT(Run("errors")["lines"], testing::ElementsAre(testing::HasSubstr("Ghost")));
    EXPECT_THAT(Run("errors")["lines"], testing::IsEmpty()) << "only what came since last asked";

    const Json tree = Run("tree")["objects"];
    // Both start as JSON null, so an object missing from the tree is caught by the check for box.
    Json box, canvas;
    for (const auto& object : tree) {
        EXPECT_NE(object["path"], "Canvas/Hidden") << "only active objects";
        if (object["path"] == "Canvas/Box") box = object;
        if (object["path"] == "Canvas") canvas = object;
    }
    ASSERT_TRUE(box.is_object()) << tree.dump();
    EXPECT_EQ(box["rect"], Json::parse("[10, 20, 100, 50]")) << "x, y from the top left, width, height";
    EXPECT_EQ(box["components"], Json::parse(R"(["RectTransform", "Image", "AudioSource", "Button", "Marker"])"))
        << "class names without their namespace";
    EXPECT_EQ(canvas["tag"], "Board");
    EXPECT_EQ(canvas["rect"], Json::parse("[0, 0, 400, 300]"));

    EXPECT_THAT(Run("sounds")["lines"], testing::IsEmpty());
    // The box covers x 10 to 110 and y 20 to 70 from the top left, so this point is inside.
    // Counted from the bottom it would be 270 from the top and miss.
    EXPECT_EQ(Run("down 20 30")["ok"], true);
    // Six frames from the step, one for down and one for up make 8.
    EXPECT_EQ(Run("up")["time"], 8.0 / 60) << "a touch is one frame";
    EXPECT_THAT(Run("sounds")["lines"], testing::ElementsAre("Sounds/Beep")) << "the tap at the top left hit the box";
    EXPECT_THAT(Run("sounds")["lines"], testing::IsEmpty());

    EXPECT_EQ(Run("back")["time"], 9.0 / 60) << "the back key, and one frame";

    phone::Current().preferences().SetInt("plays", 3);
    EXPECT_EQ(Run("pref plays")["value"], 3);
    // A key that was never set is no error: the value is null.
    EXPECT_EQ(Run("pref never-set")["value"], nullptr);

    const fs::path shot = root / "shot.png";
    EXPECT_EQ(Run("shot " + shot.string())["ok"], true);
    std::ifstream in(shot, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto picture = engine::render::DecodeImage(png, error);
    EXPECT_EQ(picture.width, 400) << error;
    EXPECT_EQ(picture.height, 300);

    // Covers an unknown command, missing, negative and non-numeric arguments, one argument too
    // many, and a file that can't be written. "up" and "move" fail here because the earlier touch
    // has already been released.
    for (const char* wrong : {"fly", "step", "step -1", "step many", "down 5", "up", "move 1 2", "pref", "shot",
                              "back now", "shot /nowhere/at/all.png"}) {
        const Json answer = Run(wrong);
        EXPECT_EQ(answer["ok"], false) << wrong;
        EXPECT_FALSE(answer.value("error", "").empty()) << wrong;
    }
    EXPECT_EQ(Run("quit")["ok"], true);
    EXPECT_FALSE(driver->running());
    // Run's own checks apply here too: after quitting, the driver still answers with scene, time
    // and an error.
    EXPECT_EQ(Run("step 1")["ok"], false) << "nothing runs after quitting";
}

TEST_F(Driving, AStepWaitsForWorkUnderWay) {
    Open();
    std::atomic<bool> done = false;
    // The probe reports work for as long as it returns true, here until the thread sets done.
    const int probe = engine::activity::AddWorkProbe([&] { return !done.load(); });
    std::thread worker([&] {
        // Far longer than one frame should take, so a step that did not wait would return with
        // done still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        done = true;
    });
    EXPECT_EQ(Run("step 1")["ok"], true);
    EXPECT_TRUE(done) << "the frame ran only once the work had ended";
    // A thread must be joined before its object is destroyed, and the probe must be removed before
    // done goes, because it refers to it.
    worker.join();
    engine::activity::RemoveWorkProbe(probe);
}

TEST_F(Driving, DrawsOnlyEveryNthFrameWhenAsked) {
    Open();
    // Takes the first frame out of the count before drawing is measured.
    Run("step 1");
    const auto drawn = [&] { return driver->host().drawing().framesDrawn(); };
    const auto changing = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Marks the world as changed before each frame, so a frame left undrawn is due to
            // DrawEvery and not to a still picture.
            driver->host().world().SetDirty();
            Run("step 1");
        }
    };
    const auto before = drawn();
    driver->DrawEvery(3);
    changing(9);
    // Nine changed frames with every third one drawn give 3.
    EXPECT_EQ(drawn() - before, 3u);
    // One frame at the start and nine in the loop make 10; step 0 runs none and just reports the
    // time.
    EXPECT_EQ(Run("step 0")["time"], 10.0 / 60) << "the undrawn frames ran all the same";
    driver->DrawEvery(1);
    changing(2);
    // The count still starts from before: 3 drawn earlier and 2 now.
    EXPECT_EQ(drawn() - before, 5u) << "each frame drawn again";
}

TEST_F(Driving, PreferencesReachTheDiskOnPauseAndOnQuit) {
    Open();
    Run("step 120");
    phone::Current().preferences().SetInt("plays", 1);
    Run("pause");
    // No step comes between the change and this check, so the pause itself must have written the
    // file.
    EXPECT_THAT(OnDisk(), testing::HasSubstr(R"("plays":1)")) << "at once, not a second later";
    Run("resume");
    phone::Current().preferences().SetInt("plays", 2);
    Run("quit");
    // Read after the driver is gone, the file must hold the later value 2 in place of the 1
    // written on pause.
    driver.reset();
    EXPECT_THAT(OnDisk(), testing::HasSubstr(R"("plays":2)"));
}

// The real program: nothing but the answers on standard output, one line each.
TEST_F(Driving, TheProgramWritesOnlyItsAnswersToStandardOutput) {
    const fs::path out = root / "out.txt";
    // The doubled backslashes leave \n for printf, which turns it into line ends. The shell's
    // status is that of the last program in the pipe, so 0 means zelu-drive ended well. Standard
    // error is dropped, and a stray line on standard output would land in the file and fail below.
    const std::string command =
        "printf 'step 3\\n\\ntree\\nerrors\\nsounds\\npref x\\nnonsense\\nquit\\nstep 1\\n' | " +
        std::string(ZELU_PROGRAMS) + "/zelu-drive --device '" + (root / "phone").string() + "' > '" + out.string() +
        "' 2> /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    std::vector<Json> answers;
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not JSON gives a discarded value, which is no
        // object.
        const Json answer = Json::parse(line, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << "not an answer: " << line;
        EXPECT_TRUE(answer.contains("ok") && answer.contains("scene") && answer.contains("time")) << line;
        answers.push_back(answer);
    }
    // The answers are step, tree, errors, sounds, pref, nonsense and quit. Index 5 is therefore
    // the unknown command and index 6 the quit, and the "step 1" after it gets no answer.
    ASSERT_EQ(answers.size(), 7U) << "one for each command up to quit; the blank line is skipped";
    EXPECT_EQ(answers[5]["ok"], false);
    EXPECT_EQ(answers[6]["ok"], true);
}

// What the driver answers may quote bytes from outside (a command, a logged line from a damaged file): those that are
// no UTF-8 come back as U+FFFD, and the answer is still one line of JSON.
TEST_F(Driving, AnswersQuotingBytesThatAreNoTextStayJson) {
    Open();
    std::istringstream in("step 1\n\xff\xfe odd\nquit\n");
    std::ostringstream out;
    drive::Serve(*driver, in, out);
    std::istringstream lines(out.str());
    std::string first;
    std::getline(lines, first);
    // The second read replaces the answer to "step 1" with the one to the damaged command.
    std::getline(lines, first);
    const Json answer = Json::parse(first, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << first;
    EXPECT_EQ(answer["ok"], false);
    // Each of the two bad bytes becomes one replacement character.
    EXPECT_THAT(answer["error"].get<std::string>(), testing::HasSubstr("\uFFFD\uFFFD"));
}

// Opened as binary, so pictures compare byte for byte. A file that can't be opened gives an empty
// string.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The whole game twice with one seed, each on a new phone: the same answers and the same pictures, byte for byte.
TEST_F(Driving, OneSeedGivesOneRun) {
    // Each run has its own phone, so nothing the first one saved can change the second. The folder
    // names differ too, so the outputs match only if no answer quotes the path of its shot.
    for (const char* run : {"first", "second"}) {
        const fs::path folder = root / run;
        fs::create_directories(folder);
        const std::string command = "printf 'step 400\\ntree\\nshot " + (folder / "a.png").string() +
                                    "\\nstep 300\\ntree\\nshot " + (folder / "b.png").string() + "\\nquit\\n' | " +
                                    std::string(ZELU_PROGRAMS) + "/zelu-drive --seed 5 --offline --device '" +
                                    (folder / "phone").string() + "' > '" + (folder / "out").string() +
                                    "' 2> /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << run;
    }
    for (const char* file : {"out", "a.png", "b.png"}) {
        const std::string first = Contents(root / "first" / file);
        // Two missing files would compare as equal, so an empty result has to fail first.
        EXPECT_FALSE(first.empty()) << file;
        // Comparing inside EXPECT_TRUE prints the file's name on a difference, where EXPECT_EQ
        // would print all the bytes.
        EXPECT_TRUE(first == Contents(root / "second" / file)) << file << " differs between the runs";
    }
}

}  // namespace
}  // namespace test
