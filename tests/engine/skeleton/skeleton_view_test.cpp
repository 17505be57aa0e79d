#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "rig_fixture.h"
#include "support/drawn_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

using engine::Color;
using engine::skeleton::SkeletonAnimation;
using engine::skeleton::SkeletonGraphic;

// The rig drawn on the test screen: 1 world unit is 1 pixel, and the skeleton has 5 pixels per unit of its own.
class DrawnRig : public Rigged<DrawnTest> {
protected:
    Color At(int x, int y) { return DrawnTest::At(drawing_->Capture(), x, y); }
};

const Color kRed = Color::FromBytes(255, 0, 0), kBlue = Color::FromBytes(0, 0, 255),
            kGreen = Color::FromBytes(0, 255, 0), kBlack = Color::FromBytes(0, 0, 0);

// The red picture (20 x 10 pixels) is centred on the screen; the blue one (10 x 10) above the arm's joint, 50
// pixels right of the centre, to its left.
TEST_F(DrawnRig, AWorldSkeletonDrawsItsPicturesWhereItsBonesAre) {
    Load(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 50, "backgroundColor": "#000000"}]},
      {"name": "Rig", "components": [{"type": "SkeletonAnimation", "skeletonData": "Rig/rig", "pixelsPerUnit": 0.2,
                                      "animationName": "Hold"}]}]})");
    EXPECT_EQ(At(100, 50), kRed);
    EXPECT_EQ(At(85, 50), kBlack);
    EXPECT_EQ(At(145, 45), kBlue);
    EXPECT_EQ(At(145, 55), kBlack);

    // A skin swap shows at once.
    auto* rig = scenes().Find("Rig")->Get<SkeletonAnimation>();
    rig->SetSkin("green");
    world().Step();
    EXPECT_EQ(At(100, 50), kGreen);
}

TEST_F(DrawnRig, AnInterfaceSkeletonDrawsInItsCanvasAndAnimates) {
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Rig", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [20, 10],
         "scale": [5, 5, 1]},
        {"type": "SkeletonGraphic", "skeletonData": "Rig/rig", "animationName": "Turn", "loop": false}]}]}]})");
    EXPECT_EQ(At(100, 50), kRed);
    EXPECT_EQ(At(145, 45), kBlue);

    // After a second the arm has turned half round: the blue picture hangs below the joint.
    world().Run(61);
    EXPECT_EQ(At(145, 45), kBlack);
    EXPECT_EQ(At(145, 55), kBlue);

    // At a time scale of 0 an animation set again holds its first pose.
    auto* rig = scenes().Find("Canvas/Rig")->Get<SkeletonGraphic>();
    rig->timeScale = 0;
    rig->PlayAnimation("Turn");
    world().Run(30);
    EXPECT_EQ(At(145, 45), kBlue);
}

TEST_F(DrawnRig, AMissingRigIsAnErrorAndDrawsNothing) {
    ExpectError("Rig/none");
    Load(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 50, "backgroundColor": "#000000"}]},
      {"name": "Rig", "components": [{"type": "SkeletonAnimation", "skeletonData": "Rig/none"}]}]})");
    EXPECT_EQ(At(100, 50), kBlack);
}

}  // namespace
}  // namespace test
