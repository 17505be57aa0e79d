/*
 * Checks how the orientation manager moves the screen between landscape and portrait on top of the
 * fixture's window layer. The tests ask for an orientation, run frames and read the cover, the
 * callbacks' answers and the canvas scaler. The turn request handler only counts, so the screen
 * turns when a test calls TurnTheScreen, and leaving that call out is how the timeout is reached.
 */
#include <gmock/gmock.h>

#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "shell/utils/build.h"
#include "shell/windows/screen_orientation_manager.h"
#include "support/log_guard.h"
#include "window_layer_fixture.h"

namespace test {
namespace {

using engine::DeviceOrientation;
using engine::ScreenOrientation;
using ZeluCore::ScreenOrientationManager;

/// The orientation manager over the window layer, in a world whose screen turns one frame after it is asked to,
/// as the host's window does.
class Orientation : public WindowLayerTest {
protected:
    Orientation() {
        Write("Orientation.template", R"({"name": "Orientation", "components": [{"type": "RectTransform"},
            {"type": "ZeluCore::ScreenOrientationManager", "_cover": "Cover"}],
            "children": [{"name": "Cover", "active": false, "components": [{"type": "RectTransform"}]}]})");
        engine::Screen::Of(world()).turnRequested.Add([this] { ++turnsAsked; });
        orientation = engine::Instantiate(*engine::Resources::Load<engine::Template>("Orientation"))
                          .Get<ScreenOrientationManager>();
    }
    // The template has the cover inactive, so true means the manager raised it.
    bool CoverShown() const { return orientation->object().Find("Cover")->activeSelf(); }
    void TurnTheScreen() {
        const auto size = world().screenSize();
        world().SetScreenSize({size.y, size.x});
    }

    ScreenOrientationManager* orientation = nullptr;
    int turnsAsked = 0;
    std::vector<bool> finished;
};

TEST_F(Orientation, AFamilyAlreadyInForceFinishesAtOnceWithoutTurning) {
    orientation->EnterLandscape([&](bool ok) { finished.push_back(ok); });
    orientation->ReturnToGameOrientationIfNeeded([&](bool ok) { finished.push_back(ok); });
    EXPECT_THAT(finished, testing::ElementsAre(true, true));
    EXPECT_EQ(turnsAsked, 0);
}

TEST_F(Orientation, TurningCoversTheScreenUntilItHasTurnedThenRefitsTheLayer) {
    orientation->EnterPortrait([&](bool ok) {
        finished.push_back(ok);
        // The nested call neither answers nor asks for a turn: finished holds one entry below, and
        // turnsAsked reaches 2 only with the later return to landscape.
        orientation->EnterLandscape([&](bool again) { finished.push_back(again); });  // ignored: still busy
    });
    EXPECT_EQ(turnsAsked, 1);
    EXPECT_EQ(engine::Screen::Of(world()).requested(), ScreenOrientation::Portrait);
    // Frames alone must not end the wait. With the screen size unchanged the cover stays and no
    // callback comes.
    world().Run(5);
    EXPECT_TRUE(CoverShown());
    EXPECT_TRUE(finished.empty());
    TurnTheScreen();
    world().Step();
    EXPECT_FALSE(CoverShown());
    EXPECT_THAT(finished, testing::ElementsAre(true));
    EXPECT_EQ(manager->object().Get<engine::ui::CanvasScaler>()->referenceResolution, engine::Vec2(1024, 2048));

    orientation->ReturnToGameOrientationIfNeeded([&](bool ok) { finished.push_back(ok); });
    EXPECT_EQ(turnsAsked, 2);
    TurnTheScreen();
    world().Step();
    EXPECT_THAT(finished, testing::ElementsAre(true, true));
    EXPECT_EQ(engine::Screen::Of(world()).orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(manager->object().Get<engine::ui::CanvasScaler>()->referenceResolution, engine::Vec2(2048, 1024));
}

TEST_F(Orientation, AScreenThatDoesNotTurnGivesUpAfterThreeSeconds) {
    orientation->EnterPortrait([&](bool ok) { finished.push_back(ok); }, true);
    // At 60 frames a second this is about 2.8 s, just short of the limit; the 20 frames further
    // down bring it to about 3.2 s.
    world().Run(170);
    EXPECT_TRUE(CoverShown());
    // Must stand before the frames that log the error, because the log guard sorts an error into
    // expected or unexpected at the moment it arrives.
    ExpectError("Waiting for screen orientation for too long");
    world().Run(20);
    EXPECT_THAT(finished, testing::ElementsAre(false));
    EXPECT_FALSE(CoverShown()) << "the cover goes even when it was to be kept";
}

TEST_F(Orientation, AFlipWithinTheGamesFamilyIsReportedOnceTheScreenFollows) {
    std::vector<DeviceOrientation> flips;
    // The event is static and the handler refers to the local vector, so it has to be removed
    // before the test returns.
    const auto id = ScreenOrientationManager::OnOrientationChange.Add([&](DeviceOrientation d) { flips.push_back(d); });
    // Portrait lies outside the game's landscape family, so it must leave no entry in flips.
    engine::Screen::Of(world()).SetDeviceOrientation(DeviceOrientation::Portrait);
    world().Run(3);
    engine::Screen::Of(world()).SetDeviceOrientation(DeviceOrientation::LandscapeRight);
    world().Run(3);
    EXPECT_THAT(flips, testing::ElementsAre(DeviceOrientation::LandscapeRight));
    ScreenOrientationManager::OnOrientationChange.Remove(id);
}

}  // namespace
}  // namespace test
