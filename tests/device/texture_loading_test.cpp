/*
 * Checks the shimmer that sweeps over a loading placeholder, by showing it, running frames of 1/60
 * s and reading the shine's x. Show on an inactive object works out the path and the speed; an
 * object that is already active skips this, which the second test pins down.
 */
#include "device/texture_loading.h"

#include <gtest/gtest.h>

#include "device_fixture.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace test {
namespace {

using ZeluCore::TextureLoading;

class Shimmer : public DeviceTest {
protected:
    // With active false, the component is fetched while its object is still inactive, so Show has
    // something to switch on.
    TextureLoading& Make(bool active) {
        const std::string scene =
            std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform",
            "sizeDelta": [1000, 1000]}, {"type": "Canvas"}], "children": [{"name": "Loading", "active": )") +
            (active ? "true" : "false") + R"(, "components": [
            {"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "ZeluCore::TextureLoading", "_shine": "Canvas/Loading/Shine"}],
            "children": [{"name": "Shine", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}]}]}]}]})";
        SetScenes({{"Start", scene}});
        scenes().Load("Start");
        world().Step();
        return *scenes().Find("Canvas")->GetInChildren<TextureLoading>(true);
    }
    float ShineX() { return scenes().Find("Canvas/Loading/Shine")->Get<engine::RectTransform>()->anchoredPosition.x; }
};

TEST_F(Shimmer, SweepsAcrossInASecondAndStartsOver) {
    auto& shimmer = Make(false);
    shimmer.Show();
    shimmer.Show();
    EXPECT_TRUE(shimmer.object().activeSelf());
    // The path goes half of both widths to either side: (300 + 100) / 2 = 200, so 400 units,
    // covered in one second.
    EXPECT_EQ(shimmer.GetShineStartPosition().x, -200);
    EXPECT_EQ(shimmer.GetShineEndPosition().x, 200);
    EXPECT_EQ(shimmer.speed(), 400);
    world().Run(29);
    // 29 frames at 400 / 60 from x 0 come to 193.33.
    EXPECT_NEAR(ShineX(), 200 - 400.0F / 60, 0.01F) << "from the middle, a frame short of the end";
    world().Step();
    EXPECT_NEAR(ShineX(), -200, 0.01F) << "reaching the end goes back to the start";
    shimmer.Hide();
    shimmer.Hide();
    EXPECT_FALSE(shimmer.object().activeSelf());
}

TEST_F(Shimmer, OneThatIsAlreadyShownIsNeverSetUp) {
    auto& shimmer = Make(true);
    shimmer.Show();
    world().Run(10);
    EXPECT_EQ(shimmer.speed(), 0);
    EXPECT_EQ(ShineX(), 0);
}

}  // namespace
}  // namespace test
