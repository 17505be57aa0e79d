#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "touch_player.h"

namespace test {
namespace {

/// Taps the next button until the object whose path ends with `sign` shows; false when it never does.
bool SkipTo(TouchPlayer& child, std::string_view sign) {
    for (int tries = 0; tries < 12 && !child.Find(sign); ++tries) {
        const auto next = child.Find("Canvas/Next");
        if (next && next->width > static_cast<float>(child.size().x) * 0.04F) child.Tap(next->Centre());
        child.Wait(2.5);
    }
    return child.Find(sign).has_value();
}

/// Into the assembly scene past the bowl, with a round dough.
bool ToTheAssembly(TouchPlayer& child) {
    if (!child.PressPlay() || !child.ChooseChef("Crazy") || !child.TapOn("SkipButton")) return false;
    child.Wait(2);
    return child.PickShape("Circle");
}

/// The home button of whatever screen is up; false when there is none to tap.
bool TapHome(TouchPlayer& child) {
    for (const Seen& object : child.Objects()) {
        const std::string name = object.path.substr(object.path.rfind('/') + 1);
        if ((name == "Home" || name == "HomeButton") && object.OnScreen(child.size()) && object.width > 10) {
            child.Tap(object.Centre());
            return true;
        }
    }
    return false;
}

struct Stage {
    const char* name;
    /// Plays from "Home" to the stage; false when it can't get there.
    bool (*reach)(TouchPlayer&);
    /// The eating scene has no home button: the back key leaves it.
    bool byBackKey = false;
};

/// Taps next until the game leaves the assembly scene, through the oven.
bool BakeOnSkips(TouchPlayer& child) {
    for (int tries = 0; tries < 80 && child.Scene() == "PreparationPhaseTwo"; ++tries) {
        const auto next = child.Find("Canvas/Next");
        if (next && next->width > static_cast<float>(child.size().x) * 0.04F) child.Tap(next->Centre());
        child.Wait(0.5);
    }
    return child.Scene() == "EatingPizza";
}

const Stage kStages[] = {
    {"Selection", [](TouchPlayer& c) { return c.PressPlay(); }},
    {"Bowl", [](TouchPlayer& c) { return c.PressPlay() && c.ChooseChef("Pirate"); }},
    {"Whisking",
     [](TouchPlayer& c) { return c.PressPlay() && c.ChooseChef("Sweet") && c.AddToTheBowl() && c.WhiskTheDough(120); }},
    {"ShapePanel",
     [](TouchPlayer& c) {
         if (!c.PressPlay() || !c.ChooseChef("Unicorn") || !c.TapOn("SkipButton")) return false;
         c.Wait(2);
         return c.Find("ShapePanel/Body/Circle").has_value();
     }},
    {"Rolling", [](TouchPlayer& c) { return ToTheAssembly(c) && c.Find("Prep2/Pin").has_value(); }},
    {"Cutting", [](TouchPlayer& c) { return ToTheAssembly(c) && SkipTo(c, "Prep3Cutting/Knife"); }},
    {"Cooking", [](TouchPlayer& c) { return ToTheAssembly(c) && SkipTo(c, "PotBase/Pot"); }},
    {"Sauce", [](TouchPlayer& c) { return ToTheAssembly(c) && SkipTo(c, "Prep4/Ladle"); }},
    {"Cheese", [](TouchPlayer& c) { return ToTheAssembly(c) && SkipTo(c, "Prep4/Ladle") && c.LadleTheSauce(); }},
    {"FirstToppings", [](TouchPlayer& c) { return ToTheAssembly(c) && SkipTo(c, "Prep5/Dough"); }},
    {"Eating", [](TouchPlayer& c) { return ToTheAssembly(c) && SkipTo(c, "Prep5/Dough") && BakeOnSkips(c); }, true},
    {"Snapshot",
     [](TouchPlayer& c) {
         if (!ToTheAssembly(c) || !SkipTo(c, "Prep5/Dough") || !BakeOnSkips(c)) return false;
         for (int tries = 0; tries < 40 && c.Scene() != "NewSnapshot"; ++tries) c.Wait(0.25);
         c.Wait(3);  // the entrance, which takes no touches
         return c.Scene() == "NewSnapshot";
     }},
};

struct Stages {
    const char* name;
    std::vector<Stage> stages;
};

// The stages in three runs of one phone each, so that the runs go side by side and each row's next game is the
// playing again of the row before it.
const Stages kRuns[] = {
    {"BeforeTheAssembly", {kStages[0], kStages[1], kStages[2], kStages[3]}},
    {"InTheAssembly", {kStages[4], kStages[5], kStages[6], kStages[7], kStages[8], kStages[9]}},
    {"AfterTheOven", {kStages[10], kStages[11]}},
};

class LeavingHome : public ::testing::TestWithParam<Stages> {};

// From every stage of a game the child can go home and play again: each row plays from "Home" to its stage and
// leaves there; the next row is the next game, and after the last the child plays on into the assembly scene.
TEST_P(LeavingHome, AndPlayingAgain) {
    const Stages& run = GetParam();
    const glm::ivec2 size(kSize);
    const Phone phone(std::string("leave-home-") + run.name);
    std::string error;
    auto driver = phone.Open(size, 3, error);
    ASSERT_TRUE(driver) << error;
    TouchPlayer child(*driver, size);
    child.Wait(7);
    for (const Stage& stage : run.stages) {
        SCOPED_TRACE(stage.name);
        ASSERT_TRUE(stage.reach(child)) << "could not play to " << stage.name << ": " << child.fault();
        if (stage.byBackKey) {
            child.Do("back");
            child.Wait(0.5);
            if (child.Scene() != "Home") {
                ASSERT_TRUE(TapHome(child)) << "nothing leads home from " << child.Scene();
            }
        } else {
            ASSERT_TRUE(TapHome(child)) << "no home button on " << child.Scene();
        }
        child.Wait(1.5);
        ASSERT_EQ(child.Scene(), "Home");
        EXPECT_EQ(child.Errors(), nlohmann::ordered_json::array()) << "leaving";
    }
    EXPECT_TRUE(ToTheAssembly(child) && SkipTo(child, "Prep3Cutting/Knife")) << child.fault();
    EXPECT_EQ(child.Errors(), nlohmann::ordered_json::array()) << "playing again";
    EXPECT_EQ(child.fault(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryStage, LeavingHome, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
