/*
 * Checks how the screen's orientation follows locks, the device and the window's size. The world
 * never changes its size by itself here: the screen raises turnRequested, the fixture counts it,
 * and a test calls FinishTurn to play the window that has turned.
 */
#include "engine/scene/screen.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace test {
namespace {

using engine::DeviceOrientation;
using engine::ScreenOrientation;

/// A world whose screen turns when asked, one frame's worth later, as the host's window does.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        // Wider than high, so every test starts in landscape.
        world_.SetScreenSize({1280, 720});
        screen().turnRequested.Add([this] { ++turns_; });
    }
    engine::Screen& screen() { return engine::Screen::Of(world_); }
    // Swaps width and height, so 1280 by 720 becomes 720 by 1280.
    void FinishTurn() {
        const auto size = world_.screenSize();
        world_.SetScreenSize({size.y, size.x});
    }

    engine::World world_;
    int turns_ = 0;
};

TEST_F(ScreenTest, ALockToTheOtherFamilyAsksOnceAndHoldsUntilTheSizeHasTurned) {
    EXPECT_EQ(screen().orientation(), ScreenOrientation::LandscapeLeft);
    screen().SetOrientation(ScreenOrientation::Portrait);
    // The repeated request must not ask for a second turn while the first is pending.
    screen().SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(turns_, 1);
    EXPECT_EQ(screen().orientation(), ScreenOrientation::LandscapeLeft) << "the phone has not turned yet";
    FinishTurn();
    EXPECT_EQ(screen().orientation(), ScreenOrientation::Portrait);

    screen().SetOrientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(turns_, 1) << "within a family nothing changes size";
    EXPECT_EQ(screen().orientation(), ScreenOrientation::PortraitUpsideDown);
}

TEST_F(ScreenTest, AutoRotationFollowsTheDeviceOnlyWhereAllowed) {
    screen().autorotateToPortrait = false;
    screen().SetOrientation(ScreenOrientation::AutoRotation);
    // Neither reading may cause a turn: portrait is barred above, and a device lying flat gives no
    // direction.
    screen().SetDeviceOrientation(DeviceOrientation::Portrait);
    screen().SetDeviceOrientation(DeviceOrientation::FaceUp);
    world_.Step();
    EXPECT_EQ(turns_, 0);
    screen().SetDeviceOrientation(DeviceOrientation::LandscapeRight);
    EXPECT_EQ(screen().orientation(), ScreenOrientation::LandscapeLeft) << "the screen follows a moment later";
    // The device's orientation is taken up during a frame. Both landscapes share one size, so no
    // FinishTurn is needed.
    world_.Step();
    EXPECT_EQ(screen().orientation(), ScreenOrientation::LandscapeRight);

    screen().SetOrientation(ScreenOrientation::LandscapeLeft);
    screen().SetDeviceOrientation(DeviceOrientation::LandscapeRight);
    world_.Step();
    EXPECT_EQ(screen().orientation(), ScreenOrientation::LandscapeLeft) << "a locked screen ignores the device";
}

TEST_F(ScreenTest, AWindowTurnedByHandTurnsTheOrientationWithIt) {
    // The size changes without a request, so the orientation must follow and the count stay at 0.
    FinishTurn();
    EXPECT_EQ(screen().orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(turns_, 0);
}

}  // namespace
}  // namespace test
