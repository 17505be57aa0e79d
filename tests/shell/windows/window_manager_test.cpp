/*
 * Tests the window manager from outside: the order of its children, the way the back key is passed
 * down, the parental gates, the toast, the click blocker and two helpers that sit beside it. The
 * back key is the thread through many of them: an open toast, window, gate or message gets it
 * first, then the OnBackButtonAction handlers, and the scene map comes last. Timed checks count
 * frames at 60 a second. Handlers on the static event are removed by the test that added them,
 * because the event outlives the fixture.
 */
#include <gmock/gmock.h>

#include "engine/scene/screen.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "shell/utils/prefs.h"
#include "shell/utils/session.h"
#include "shell/windows/click_blocker.h"
#include "shell/windows/message.h"
#include "shell/windows/zelu_notification.h"
#include "support/log_guard.h"
#include "window_layer_fixture.h"

namespace test {
namespace {

using ::testing::ElementsAre;
using ZeluCore::WindowManager;

TEST_F(WindowLayerTest, WindowsStackInOpeningOrderUnderTheDateGateOneOfEachName) {
    // The date gate is there before anything is opened. Windows later go beneath it, while the
    // math gate lands between the toast and the blocker.
    EXPECT_THAT(Stack(), ElementsAre("ParentalGateDate_Landscape", "Toast", "Blocker"));
    auto* first = manager->OpenWindow("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->OpenWindow("First"), nullptr) << "a second copy of one name is refused";
    ASSERT_NE(manager->OpenWindow("Second"), nullptr);
    manager->OpenPerentalControlWithAction([] {}, {}, false, "Store");
    EXPECT_THAT(Stack(), ElementsAre("First", "Second", "ParentalGateDate_Landscape", "Toast",
                                     "ParentalGateMath_Landscape", "Blocker"));
    EXPECT_THAT(RecordingGate::journal, ElementsAre("ParentalGateMath_Landscape:init:Store"));

    first->CloseWindow();
    // Reopening is tried one frame after the close, so nothing is claimed here about reopening
    // within the same frame.
    world().Step();
    EXPECT_NE(manager->OpenWindow("First"), nullptr) << "open again once the first is gone";
}

TEST_F(WindowLayerTest, TheBackKeyClosesTheTopMostPopUpFirstThenFollowsTheSceneMap) {
    manager->OpenWindow("First");
    manager->OpenWindow("Second");
    manager->OpenNotification("Saved");
    world().Step();
    PressBack();
    world().Run(40);  // the toast's closing tween
    EXPECT_FALSE(manager->notification->object().activeSelf());
    // One press closes one thing: the toast took this one, and the window below it is untouched.
    EXPECT_THAT(Stack(), testing::Contains("Second"));

    PressBack();
    EXPECT_THAT(Stack(), testing::Not(testing::Contains("Second")));
    EXPECT_THAT(Stack(), testing::Contains("First"));
    PressBack();
    EXPECT_FALSE(manager->AreThereAnyVisibleWindows());

    // Nothing is left to close, so this press reaches the scene map. The extra step gives the
    // scene change its frame.
    PressBack();
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Home") << "Select leads back Home";
}

TEST_F(WindowLayerTest, AGateOnTopTakesTheBackKey) {
    manager->OpenWindow("First");
    manager->OpenWindowWithPerentalControl("Second", true, "Parents");
    PressBack();
    // The gate got the key through its own OnBackButton, and the journal shows it was first opened
    // with the context passed in.
    EXPECT_THAT(RecordingGate::journal,
                ElementsAre("ParentalGateDate_Landscape:init:Parents", "ParentalGateDate_Landscape:back"));
    EXPECT_THAT(Stack(), testing::Contains("First")) << "the window under the gate stays";
}

TEST_F(WindowLayerTest, AGateOpensItsWindowOnlyOnItsRightAnswer) {
    manager->OpenWindowWithPerentalControl("Second");
    EXPECT_THAT(Stack(), testing::Not(testing::Contains("Second")));
    auto* gate = manager->GetParentalGateDate()->object().Get<RecordingGate>();
    // Runs the callback the gate was given, in place of a user solving it.
    gate->onRightAnswer();
    EXPECT_THAT(Stack(), testing::Contains("Second"));
}

TEST_F(WindowLayerTest, AMessageOnTopSwallowsTheBackKey) {
    int asked = 0;
    // The handler counts and then returns false, which leaves the key unclaimed. A count of 0
    // below therefore shows that the message stopped the key before any handler was asked.
    const auto id = WindowManager::OnBackButtonAction.Add([&] { return ++asked, false; });
    auto* message = manager->ShowMessage("Hello", "Text", "OK");
    ASSERT_NE(message, nullptr);
    // Announced first, as the refused second message logs this error at once.
    ExpectError("messageWindow is null!");
    EXPECT_EQ(manager->ShowMessage("Again", "Text", "OK"), nullptr);
    PressBack();
    world().Step();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(scenes().active().name(), "Select");
    EXPECT_TRUE(manager->AreThereAnyVisibleWindows());
    WindowManager::OnBackButtonAction.Remove(id);
}

TEST_F(WindowLayerTest, ScreensThatTakeTheBackKeyOrTurnItOffComeBeforeTheSceneMap) {
    // Returning true claims the key, so the scene map is not followed.
    const auto id = WindowManager::OnBackButtonAction.Add([] { return true; });
    PressBack();
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Select");
    // Taken away before the second half, so that IsBackButtonEnable alone is what holds the key
    // back there.
    WindowManager::OnBackButtonAction.Remove(id);

    manager->IsBackButtonEnable = false;
    PressBack();
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Select");
}

TEST_F(WindowLayerTest, TurningToPortraitRebuildsTheGatesAndRefitsTheLayerOnTheNextOpening) {
    manager->OpenPerentalControlWithAction([] {}, {}, false);
    // Taller than wide makes the screen portrait. The opening that follows swaps the gates and
    // refits the scaler, and the math gate opened before is gone from the stack.
    world().SetScreenSize({720, 1280});
    manager->OpenWindow("First");
    world().Step();
    EXPECT_THAT(Stack(), ElementsAre("First", "ParentalGateDate_Portrait", "Toast", "Blocker"));
    const auto* scaler = manager->object().Get<engine::ui::CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution, engine::Vec2(1024, 2048));
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);
}

TEST_F(WindowLayerTest, TheToastClosesItselfAfterThreeSecondsAndAShowingAgainRestartsTheWait) {
    manager->OpenNotification("One");
    // Two seconds pass before the second showing. Had the wait not restarted, the toast would go
    // at frame 180, which is 60 frames into the next run.
    world().Run(120);
    manager->OpenNotification("Two");
    EXPECT_EQ(manager->notification->massage->text, "Two");
    world().Run(150);
    EXPECT_TRUE(manager->notification->object().activeSelf()) << "2.5 s after the second showing";
    // This makes 210 frames, or 3.5 s, since the second showing, enough for the three seconds and
    // the closing tween.
    world().Run(60);
    EXPECT_FALSE(manager->notification->object().activeSelf());
}

TEST_F(WindowLayerTest, TheClickBlockerBlocksAtOnceAndShowsOnlyAfterItsDelay) {
    auto& blocker = manager->clickBlocker->object();
    const auto* group = blocker.Get<engine::ui::CanvasGroup>();
    manager->ShowClickBlocker(0.3F);
    EXPECT_TRUE(blocker.activeSelf());
    // Active with alpha 0 is the blocking but unseen state.
    EXPECT_EQ(group->alpha, 0);
    manager->HideClickBlocker();
    world().Run(30);
    EXPECT_FALSE(blocker.activeSelf());
    // Alpha is 1 here although the object is inactive, so both have to be read to know whether the
    // blocker shows.
    EXPECT_EQ(group->alpha, 1);

    manager->ShowClickBlocker(0.3F);
    // A delay of 0.3 s is 18 frames; one more is run so that the check does not sit on the
    // boundary.
    world().Run(19);
    EXPECT_EQ(group->alpha, 1);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(WindowLayerTest, TheLoadingCoverBlocksTouchesAndTheBackKeyUntilItGoes) {
    ZeluCore::Utils::ShowAvalibleLoading();
    EXPECT_TRUE(manager->clickBlocker->object().activeSelf());
    // Without the cover this press would lead from Select to Home, as the second press below does.
    PressBack();
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Select");
    ZeluCore::Utils::HideAvalibleLoading();
    EXPECT_FALSE(manager->clickBlocker->object().activeSelf());
    PressBack();
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Home");
}

TEST_F(WindowLayerTest, TheRateUsButtonHidesForeverOnceAskedAndFinishedPlaysAreCounted) {
    EXPECT_TRUE(ZeluCore::Utils::ShouldRateUsButtonBeVisible());
    ZeluCore::Utils::Prefs().SetInt(ZeluCore::Utils::kHideRateUsForeverKey, 1);
    EXPECT_FALSE(ZeluCore::Utils::ShouldRateUsButtonBeVisible());
    ZeluCore::Utils::OnGamePlaySessionEnded();
    ZeluCore::Utils::OnGamePlaySessionEnded();
    // Two ended sessions give exactly 2, so the count has to start from zero.
    EXPECT_EQ(ZeluCore::Utils::Prefs().GetInt(ZeluCore::Utils::kFinishGameKey), 2);
}

}  // namespace
}  // namespace test
