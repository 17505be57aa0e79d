/*
 * Checks the rule for a grown-up's birth year, then types years into a gate built from a template.
 * Digits go in through OnTapNumber and are read back from four labels. The callbacks given to Init
 * and the static OnCloseAction write into one list, so a test sees both what was reported and in
 * which order. Frames are run wherever the gate shakes or closes before it answers.
 */
#include <gmock/gmock.h>

#include "engine/ui/label.h"
#include "engine/ui/register.h"
#include "hub/gates/parental_gate_date.h"
#include "hub/gates/register.h"
#include "shell/windows/register.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using ZeluCore::ParentalGateDate;

TEST(DateGateYears, PassOnlyStrictlyBetween18And120YearsAgo) {
    struct Case {
        int year;
        bool passes;
    };
    // Against 2025, 1906 is 119 years ago and 2006 is 19, both inside. 1905 is exactly 120 and
    // 2007 exactly 18, and the limits themselves fail.
    for (const Case c : {Case{1906, true}, Case{2006, true}, Case{1905, false}, Case{2007, false}, Case{0, false},
                         Case{2025, false}}) {
        EXPECT_EQ(ParentalGateDate::IsGrownUpYear(c.year, 2025), c.passes) << c.year;
    }
}

/// The gate from a small template: a panel with four digit boxes. The world's calendar starts in 1970.
class DateGate : public WorldTest {
protected:
    DateGate() {
        engine::ui::RegisterTypes();
        ZeluCore::RegisterWindowTypes();
        ZeluCore::RegisterGateTypes();
        std::string boxes;
        for (int i = 0; i < 4; ++i) {
            boxes += std::string(i ? "," : "") + R"({"name": "D)" + std::to_string(i) +
                     R"(", "components": [{"type": "RectTransform"}, {"type": "Label"}]})";
        }
        // The gate is made inactive; the first test finds it active, after the constructor's Init.
        Write("Gate.template", R"({"name": "Gate", "active": false, "components": [{"type": "RectTransform"},
            {"type": "ZeluCore::ParentalGateDate", "_window": "Panel",
             "_dateDigitsTexts": ["Panel/D0", "Panel/D1", "Panel/D2", "Panel/D3"]}],
            "children": [{"name": "Panel", "components": [{"type": "RectTransform"}], "children": [)" +
                                   boxes + "]}]}");
        SetScenes({{"One", R"({"objects": []})"}});
        scenes().Load("One");
        world().Step();
        gate = engine::Instantiate(*engine::Resources::Load<engine::Template>("Gate")).Get<ParentalGateDate>();
        closes =
            ParentalGateDate::OnCloseAction.Add([this](bool passed) { outcomes.push_back(passed ? "pass" : "no"); });
        gate->Init([this] { outcomes.push_back("right"); }, [this] { outcomes.push_back("wrong"); }, "Parents");
    }
    // OnCloseAction is static, so the handler that holds this has to leave with the fixture.
    ~DateGate() override { ParentalGateDate::OnCloseAction.Remove(closes); }

    void Type(std::string_view digits) {
        for (const char digit : digits) gate->OnTapNumber(digit - '0');
    }
    // Joins the four labels without marking empty ones: "1" means one digit is showing, and ""
    // means all four are empty.
    std::string Shown() const {
        std::string shown;
        for (int i = 0; i < 4; ++i)
            shown += gate->object().Find("Panel/D" + std::to_string(i))->Get<engine::ui::Label>()->text;
        return shown;
    }

    ParentalGateDate* gate = nullptr;
    std::vector<std::string> outcomes;
    engine::Event<bool>::Id closes = 0;
};

TEST_F(DateGate, AWrongYearShakesAndClearsAndARightOneThenPasses) {
    EXPECT_TRUE(gate->object().activeSelf());
    Type("0000");
    Type("1");
    EXPECT_EQ(Shown(), "0000") << "keys are locked while the panel shakes";
    world().Run(30);
    EXPECT_EQ(Shown(), "");
    // The calendar stands in 1970, so 1952 is exactly 18 years ago and fails, while 1950 is 20
    // years ago and passes.
    Type("1952");
    world().Run(30);
    EXPECT_TRUE(outcomes.empty()) << "18 years before 1970 is too young";
    Type("1950");
    EXPECT_TRUE(outcomes.empty()) << "the panel closes first";
    world().Run(30);
    EXPECT_THAT(outcomes, testing::ElementsAre("right", "pass"));
    EXPECT_FALSE(gate->object().activeSelf());
}

TEST_F(DateGate, UndoRemovesTheLastDigitAndCloseFailsTheGateOnce) {
    // With no digit typed yet, undo has nothing to remove and must leave the gate usable.
    gate->OnTapUndo();
    Type("19");
    gate->OnTapUndo();
    EXPECT_EQ(Shown(), "1");
    gate->OnTapClose();
    gate->OnTapClose();
    // Together with the "1" still showing this would spell 1950, a passing year. The list must
    // hold no "right", so keys after closing have no effect.
    Type("950");
    world().Run(30);
    EXPECT_THAT(outcomes, testing::ElementsAre("wrong", "no"));
    EXPECT_FALSE(gate->object().activeSelf());
}

}  // namespace
}  // namespace test
