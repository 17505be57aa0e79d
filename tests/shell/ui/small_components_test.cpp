#include <gmock/gmock.h>

#include "engine/scene/object.h"
#include "engine/ui/register.h"
#include "engine/ui/selectable.h"
#include "shell/ui/button_base.h"
#include "shell/ui/multi_touch_protection.h"
#include "shell/windows/register.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using ZeluCore::MultiTouchProtection;

class CountingButton : public engine::Extends<CountingButton, ZeluCore::ButtonBase> {
public:
    int clicks = 0;

protected:
    void OnClick() override { ++clicks; }
};

class SmallComponents : public WorldTest {
protected:
    SmallComponents() {
        engine::ui::RegisterTypes();
        ZeluCore::RegisterWindowTypes();
        engine::Registry::Add<CountingButton>("CountingButton");
    }
};

TEST_F(SmallComponents, AButtonBaseHearsItsButtonsClicksUntilItGoes) {
    auto& object = engine::Object::CreateRect("Play");
    auto& button = object.Add<engine::ui::Button>();
    auto& counting = object.Add<CountingButton>();
    button.Press();
    button.Press();
    EXPECT_EQ(counting.clicks, 2);
    engine::Destroy(counting);
    world().Step();
    button.Press();
    EXPECT_FALSE(button.onClick.listeners.HasHandlers());
}

TEST_F(SmallComponents, TheMultiTouchGateAdmitsOneInputAndThreeTogglesAFrame) {
    world().Step();
    EXPECT_TRUE(MultiTouchProtection::TryReceiveInput());
    EXPECT_FALSE(MultiTouchProtection::TryReceiveInput());
    world().Step();
    std::vector<bool> toggles;
    for (int i = 0; i < 4; ++i) toggles.push_back(MultiTouchProtection::TryReceiveUIToggleInput());
    EXPECT_THAT(toggles, testing::ElementsAre(true, true, true, false));
    EXPECT_FALSE(MultiTouchProtection::TryReceiveInput()) << "the two gates share the frame";
    world().Step();
    EXPECT_TRUE(MultiTouchProtection::TryReceiveInput());
}

}  // namespace
}  // namespace test
