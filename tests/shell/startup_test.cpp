/*
 * Runs the app's start from the first scene through the splash to the next scene, over a resource
 * tree the fixture writes into the test's folder. The loader in "Start" makes the services from
 * templates, counts the launch and moves to the splash, unless a registered handler takes over.
 * The splash then leaves by itself or after a tap, depending on the launch count in the
 * preferences. Several hooks and flags used here are static, so tests and fixture put them back
 * when done.
 */
#include <gmock/gmock.h>

#include "engine/host/activity.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "shell/lifecycle/app_lifecycle_listener.h"
#include "shell/scenes/screen_loader.h"
#include "shell/settings/settings_manager.h"
#include "shell/sound/sound_manager.h"
#include "shell/splash/company_splash_manager.h"
#include "shell/startup/loader.h"
#include "shell/utils/build.h"
#include "shell/utils/prefs.h"
#include "shell_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::CompanySplashManager;
using ZeluCore::Loader;

// Counts how many objects carrying it were created, which shows whether a template was made more
// than once.
class Marker : public engine::Extends<Marker, engine::Component> {
public:
    // Static, so it would carry over between tests; the fixture sets it back to 0.
    static inline int made = 0;

protected:
    void OnCreated() override { ++made; }
};

/// The app's first scenes over a small resource tree: "Start" with its loader, the splash, and a next scene.
class Startup : public ShellTest {
protected:
    Startup() {
        engine::Registry::Add<Marker>("Marker");
        Marker::made = 0;
        WriteClip("Sounds/logo", 2.5);
        WriteClip("Sounds/voice", 0.4);
        // Names the two clips the splash plays and the template that is to be created once and
        // kept across scenes.
        Write("Settings/Extra.template", R"({"name": "Extra", "components": [{"type": "ZeluCore::GameExtraSettings",
            "audiolClipPaths": {"paths": [{"name": "ZZZZElu", "path": "Sounds/logo"},
                                          {"name": "ZELU_Voice_8", "path": "Sounds/voice"}]},
            "dontDestroyOnLoad": ["Kept"]}]})");
        Write("Kept.template", R"({"name": "Kept", "components": [{"type": "Marker"}]})");
        Write("Services/Settings.template", R"({"name": "Settings", "components": [
            {"type": "ZeluCore::SettingsManager", "_extraSettings": "Settings/Extra"}]})");
        Write("Services/Sound.template",
              R"({"name": "Sound", "components": [{"type": "AudioSource"}, {"type": "ZeluCore::SoundManager"}]})");
        Write("Services/Music.template",
              R"({"name": "Music", "components": [{"type": "AudioSource"}, {"type": "ZeluCore::BackgroundMusic"}]})");
        Write("Services/Loader.template",
              R"({"name": "ScreenLoader", "components": [{"type": "ZeluCore::ScreenLoader"}]})");
        Write("Services/Listener.template",
              R"({"name": "Listener", "components": [{"type": "ZeluCore::AppLifecycleListener"}]})");
        // The order matters: "Start" is index 0, which the tests load as the app would, and "Home"
        // follows the splash. "Platform" is last and is loaded by name.
        SetScenes({{"Start", R"({"objects": [{"name": "Loader", "components": [{"type": "ZeluCore::Loader",
                        "settingsManager": "Services/Settings", "soundManager": "Services/Sound",
                        "backgroundMusic": "Services/Music", "screenLoader": "Services/Loader",
                        "appLifecycleListener": "Services/Listener"}]}]})"},
                   {"CompanySplash", R"({"objects": [{"name": "Splash", "components": [
                        {"type": "ZeluCore::CompanySplashManager"}]}]})"},
                   {"Home", R"({"objects": []})"},
                   {"Platform", R"({"objects": [{"name": "Loader", "components": [{"type": "ZeluCore::Loader",
                        "androidRudeVivozOnDeviceGetter": "Services/Siblings", "androidFileManager": "Services/Files",
                        "androidKeycainManager": "Services/Keychain", "nativeEventsReceiver": "Services/Receiver"}]}]})"}});
        sounds = engine::activity::SoundStarted().Add([this](std::string_view clip) { started.emplace_back(clip); });
    }
    // A test's override captures that test's local variables, so it must not outlive the test.
    ~Startup() override {
        engine::activity::SoundStarted().Remove(sounds);
        CompanySplashManager::OverrideNextSceneAction = nullptr;
    }

    /// Runs the start and stops in the splash's first frame.
    void Launch() {
        // Returns as soon as the splash is the active scene, so a test can measure its time from
        // there.
        scenes().Load(0);
        while (scenes().active().name() != "CompanySplash") world().Step();
    }
    // Good only while a splash scene is loaded, since the search result is used unchecked.
    CompanySplashManager& splash() { return *scenes().FindObjectOfType<CompanySplashManager>(); }
    static int Count(const std::vector<std::string>& lines, std::string_view line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::vector<std::string> started;
    engine::Event<std::string_view>::Id sounds = 0;
};

TEST_F(Startup, TheLoaderMakesEachServiceOnceCountsTheLaunchAndMovesOnToTheSplash) {
    Launch();
    EXPECT_NE(ZeluCore::SettingsManager::instance, nullptr);
    EXPECT_NE(ZeluCore::SoundManager::instance, nullptr);
    EXPECT_NE(ZeluCore::ScreenLoader::instance, nullptr);
    EXPECT_NE(ZeluCore::AppLifecycleListener::Instance, nullptr);
    EXPECT_EQ(Marker::made, 1) << "the objects kept across scenes are made once";
    // The preferences start empty in each test, so the first launch brings the count to 1.
    EXPECT_EQ(ZeluCore::Utils::Prefs().GetInt(ZeluCore::Utils::kAppLaunchKey), 1);

    // Back in "Start", as only the editor's scenes do: nothing is made twice and no launch is counted.
    scenes().Load("Start");
    world().Run(3);
    int settings = 0;
    for (const engine::Scene* scene : scenes().loaded()) {
        // Looks through the loaded scenes and not just the active one, because a kept service
        // outlives the scene that made it.
        for (const auto& root : scene->roots()) settings += root->Get<ZeluCore::SettingsManager>() ? 1 : 0;
    }
    EXPECT_EQ(settings, 1);
}

template <int N>
class Stub : public engine::Extends<Stub<N>, engine::Component> {};

TEST_F(Startup, OnlyThePlatformsOwnServicesAreMadeUnderTheNamesItsAnswersAreSentTo) {
    engine::Registry::Add<Stub<1>>("Stub1");
    engine::Registry::Add<Stub<2>>("Stub2");
    engine::Registry::Add<Stub<3>>("Stub3");
    engine::Registry::Add<Stub<4>>("Stub4");
    int n = 0;
    for (const char* name : {"Siblings", "Files", "Keychain", "Receiver"}) {
        // The counter pairs names and types in order: "Siblings" gets Stub1 and "Receiver" gets
        // Stub4.
        Write(std::string("Services/") + name + ".template", std::string(R"({"name": ")") + name +
                                                                 R"(", "components": [{"type": "Stub)" +
                                                                 std::to_string(++n) + R"("}]})");
    }
    const auto roots = [&] {
        std::vector<std::string> names;
        for (const auto& root : scenes().active().roots()) names.push_back(root->name());
        return names;
    };
    scenes().Load("Platform");
    world().Step();
    // The templates call their objects "Files" and "Keychain", so these names prove that the
    // loader renames what it makes. "Siblings" keeps its template's name. The receiver is absent,
    // as it belongs to the other platform.
    EXPECT_THAT(roots(), testing::ElementsAre("Loader", "Siblings", "AndroidFileManager", "AndroidKeycainManager"));

    // The flags are global: they steer the next load of the scene and are put back to their
    // defaults below.
    ZeluCore::Utils::SetBuildFlags({.ios = true, .android = false});
    scenes().Load("Platform");
    world().Step();
    EXPECT_THAT(roots(), testing::ElementsAre("Loader", "NativeEventsReceiver"));
    ZeluCore::Utils::SetBuildFlags({});
}

TEST_F(Startup, AnOverrideThatTakesOverKeepsTheAppInStart) {
    int asked = 0;
    // The comma expression counts the call and then gives the answer: false declines, true takes
    // over the move to the splash.
    const int declines = Loader::AddOverrideLoadCompanySplash([&] { return ++asked, false; });
    const int takes = Loader::AddOverrideLoadCompanySplash([&] { return ++asked, true; });
    scenes().Load(0);
    world().Run(5);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(scenes().active().name(), "Start") << "the last handler took over";
    // Both handlers capture the local counter, so they are removed before it goes out of scope.
    Loader::RemoveOverrideLoadCompanySplash(takes);
    Loader::RemoveOverrideLoadCompanySplash(declines);
}

TEST_F(Startup, OnTheFirstLaunchTheSplashIgnoresTapsAndLastsAFrameAndFiveSeconds) {
    Launch();
    const double shown = world().time();
    // Neither this tap nor the one a second later may shorten the splash on a first launch.
    splash().MoveToTheNextScreen();
    world().Run(60);
    splash().MoveToTheNextScreen();
    while (scenes().active().name() == "CompanySplash") world().Step();
    // 5 s and 2 frames make about 5.033 s. The tolerance of one and a half frames allows for
    // rounding, but not for a wait that is two frames off.
    EXPECT_NEAR(world().time() - shown, 5 + 2.0 / 60, 1.5 / 60) << "one frame, 5 s, then the load's frame";
    EXPECT_EQ(scenes().active().name(), "Home");
    // A skip would have added the voice clip to this list.
    EXPECT_THAT(started, testing::ElementsAre("Sounds/logo"));
}

TEST_F(Startup, FromTheSecondLaunchATapSkipsWithTheVoiceOnlyBeforeTheLogoIsSaid) {
    // The stored count of 1 makes the coming launch the second, which is what allows skipping.
    ZeluCore::Utils::Prefs().SetInt(ZeluCore::Utils::kAppLaunchKey, 1);
    Launch();
    splash().MoveToTheNextScreen();
    world().Step();
    EXPECT_EQ(scenes().active().name(), "CompanySplash") << "a tap in the first 0.1 s does nothing";
    // One second in, the tap is past the first 0.1 s, but the logo clip of 2.5 s is still being
    // said.
    world().Run(60);
    splash().MoveToTheNextScreen();
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Home");
    EXPECT_EQ(Count(started, "Sounds/voice"), 1);

    int moves = 0;
    // With this override the splash isn't left, so the tap and the end of its routine both get the
    // chance to move on, and a second call would be counted.
    CompanySplashManager::OverrideNextSceneAction = [&] { ++moves; };
    scenes().Load("CompanySplash");
    // 150 frames are 2.5 s, the length of the logo clip.
    world().Run(150);
    ASSERT_TRUE(splash().isSaidZelu());
    splash().MoveToTheNextScreen();
    // Brings the total to 350 frames, about 5.8 s, so the routine's own end at 5 s has passed as
    // well.
    world().Run(200);
    EXPECT_EQ(moves, 1) << "the tap and the routine's end move on once";
    // The one voice is from the skip in the first half of the test.
    EXPECT_EQ(Count(started, "Sounds/voice"), 1) << "no voice once the logo was said";
}

}  // namespace
}  // namespace test
