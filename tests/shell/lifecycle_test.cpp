/*
 * Pauses, resumes and quits the world and records what the lifecycle listener does: callbacks go
 * into one list, its log texts into another. The listener's events, service hooks and instance are
 * static and outlast a test, so the fixture attaches to them in its constructor and detaches in
 * its destructor. Which scene is active matters: "Start" holds the listener but keeps callbacks
 * silent, while "Home" is empty and lets them through.
 */
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "shell/lifecycle/app_lifecycle_listener.h"
#include "shell_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::AppLifecycleListener;

class Lifecycle : public ShellTest {
protected:
    Lifecycle() {
        const char* listener = R"({"objects": [{"name": "Listener", "components": [
            {"type": "ZeluCore::AppLifecycleListener"}]}]})";
        SetScenes({{"Start", listener}, {"Home", R"({"objects": []})"}});
        // A single assignable function, cleared by assigning null, whereas the events below hand
        // out ids that are needed to remove the handlers.
        AppLifecycleListener::resumeServices = [this] { calls.push_back("services"); };
        pause = AppLifecycleListener::OnGamePauseAction.Add([this] { calls.push_back("pause"); });
        resume = AppLifecycleListener::OnGameResumeAction.Add([this] { calls.push_back("resume"); });
        // The filter lets other log output pass without disturbing the exact list of lines that a
        // test compares.
        previous = engine::log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Info && text.starts_with("OnApplicationPause")) lines.emplace_back(text);
        });
    }
    ~Lifecycle() override {
        // The sink and the handlers capture this fixture; one left attached would later call into
        // a destroyed object.
        engine::log::SetSink(previous);
        AppLifecycleListener::OnGamePauseAction.Remove(pause);
        AppLifecycleListener::OnGameResumeAction.Remove(resume);
        AppLifecycleListener::resumeServices = nullptr;
    }
    void Cycle() {
        world().SetPaused(true);
        world().SetPaused(false);
    }

    std::vector<std::string> calls, lines;
    engine::Event<>::Id pause = 0, resume = 0;
    engine::log::Sink previous;
};

TEST_F(Lifecycle, ABackgroundTripCountsTwiceAndFansOutInOrderOutsideStart) {
    scenes().Load("Start");
    world().Step();
    Cycle();
    EXPECT_TRUE(calls.empty()) << "nothing fans out while Start is active";
    // Going away and coming back each count once, even while nothing fans out. The next cycle
    // therefore logs counts 3 and 4.
    EXPECT_EQ(AppLifecycleListener::ApplicationPauseCounter, 2);

    scenes().Load("Home");
    world().Step();
    Cycle();
    EXPECT_THAT(calls, testing::ElementsAre("pause", "services", "resume"));
    EXPECT_THAT(lines, testing::ElementsAre("OnApplicationPause[True] Count[1]", "OnApplicationPause[False] Count[2]",
                                            "OnApplicationPause[True] Count[3]", "OnApplicationPause[False] Count[4]"));
}

TEST_F(Lifecycle, QuittingIsRememberedAndASecondListenerGoes) {
    scenes().Load("Start");
    world().Step();
    AppLifecycleListener* first = AppLifecycleListener::Instance;
    engine::Object::Create("Another").Add<AppLifecycleListener>();
    // The second listener and its object are gone after this frame, while the first stays the
    // instance.
    world().Step();
    EXPECT_EQ(AppLifecycleListener::Instance, first);
    EXPECT_EQ(scenes().Find("Another"), nullptr);
    scenes().Load("Home");
    world().Step();
    EXPECT_EQ(AppLifecycleListener::Instance, first) << "it outlives scene loads";
    world().Quit();
    EXPECT_TRUE(AppLifecycleListener::IsApplicationQuitting);
}

TEST_F(Lifecycle, QuittingWhileInSightCountsAsAPauseFirst) {
    // Set in this test alone, so it is also cleared here; the destructor resets just the resume
    // hook.
    AppLifecycleListener::pauseServices = [this] { calls.push_back("services paused"); };
    scenes().Load("Start");
    world().Step();
    // Leaving Start is needed, since no callbacks come while it is active.
    scenes().Load("Home");
    world().Step();
    world().Quit();
    AppLifecycleListener::pauseServices = nullptr;
    EXPECT_THAT(calls, testing::ElementsAre("pause", "services paused"));
    EXPECT_TRUE(AppLifecycleListener::IsApplicationQuitting);
}

}  // namespace
}  // namespace test
