/*
 * Opens a multiplication gate built from a template and answers it by button index. The helpers
 * read the question from its label, work out the product and find the button that shows it, so the
 * tests hold for whichever factors were drawn. As the body pops open and shrinks over frames, the
 * tests run 31 frames before an answer can count and 31 more before the outcome is looked at. The
 * Init callbacks and the static OnCloseAction share one list, which keeps their order.
 */
#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "engine/ui/label.h"
#include "engine/ui/register.h"
#include "hub/gates/parental_gate_math.h"
#include "hub/gates/register.h"
#include "shell/windows/register.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using ZeluCore::ParentalGateMath;

/// The gate from a small template: a body that pops, the question and three answer labels.
class MathGate : public WorldTest {
protected:
    MathGate() {
        engine::ui::RegisterTypes();
        ZeluCore::RegisterWindowTypes();
        ZeluCore::RegisterGateTypes();
        Write("Gate.template", R"({"name": "Gate", "components": [{"type": "RectTransform"},
            {"type": "ZeluCore::ParentalGateMath", "_windowWithCat": "Body", "drill": "Body/Question",
             "answersTexts": ["Body/A0", "Body/A1", "Body/A2"]}],
            "children": [{"name": "Body", "components": [{"type": "RectTransform"},
                {"type": "ZeluCore::WindowWithCat", "_window": "Body", "_fitToScreen": false}],
              "children": [{"name": "Question", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
                           {"name": "A0", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
                           {"name": "A1", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
                           {"name": "A2", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]}]})");
        SetScenes({{"One", R"({"objects": []})"}});
        scenes().Load("One");
        world().Step();
        gate = engine::Instantiate(*engine::Resources::Load<engine::Template>("Gate")).Get<ParentalGateMath>();
        closes =
            ParentalGateMath::OnCloseAction.Add([this](bool passed) { outcomes.push_back(passed ? "pass" : "no"); });
    }
    // Takes the handler out of the static event before the list it writes to is destroyed.
    ~MathGate() override { ParentalGateMath::OnCloseAction.Remove(closes); }

    // Calling this again starts a new opening on the same gate, with a new question and fresh
    // callbacks.
    void Open() {
        gate->Init([this] { outcomes.push_back("right"); }, [this] { outcomes.push_back("wrong"); }, "Store");
    }
    std::string Label(const std::string& name) const {
        return gate->object().Find("Body/" + name)->Get<engine::ui::Label>()->text;
    }
    /// The index of the button that shows the product.
    int RightButton() const {
        std::smatch factors;
        // The match results point into this string, so it needs a name and must live as long as
        // they do.
        const std::string question = Label("Question");
        std::regex_match(question, factors, std::regex(R"((\d)x(\d)=)"));
        // For "3x4=" the groups are 3 and 4 and the label looked for is "12". If the question did
        // not match, the groups would be empty and stoi would throw.
        const int product = std::stoi(factors[1]) * std::stoi(factors[2]);
        for (int i = 0; i < 3; ++i) {
            if (Label("A" + std::to_string(i)) == std::to_string(product)) return i;
        }
        // No label shows the product; the first test treats this as a failure.
        return -1;
    }

    ParentalGateMath* gate = nullptr;
    std::vector<std::string> outcomes;
    engine::Event<bool>::Id closes = 0;
};

TEST_F(MathGate, AsksSmallFactorsAndShowsThreeDifferentAnswersOneOfThemRight) {
    // One draw proves little about random questions, so many are checked; each Open replaces the
    // question before it.
    for (int round = 0; round < 200; ++round) {
        Open();
        const std::regex question(R"([2-5]x[2-5]=)");
        ASSERT_TRUE(std::regex_match(Label("Question"), question)) << Label("Question");
        // A set drops duplicates, so a size of 3 means that no two labels are alike.
        const std::set<std::string> answers{Label("A0"), Label("A1"), Label("A2")};
        ASSERT_EQ(answers.size(), 3U);
        ASSERT_NE(RightButton(), -1);
    }
}

TEST_F(MathGate, TheRightAnswerPassesAfterTheBodyHasShrunk) {
    Open();
    gate->Hide(RightButton());
    EXPECT_TRUE(outcomes.empty()) << "ignored while the body pops open";
    world().Run(31);
    gate->Hide(RightButton());
    // The answers all differ, so the next index, wrapping from 2 to 0, is a wrong one. It comes
    // after the right answer was taken and must not change the outcome.
    gate->Hide((RightButton() + 1) % 3);
    world().Run(31);
    EXPECT_THAT(outcomes, testing::ElementsAre("right", "pass"));
    EXPECT_FALSE(gate->object().activeSelf());
}

TEST_F(MathGate, AWrongAnswerTheBackKeyOrTheCloseButtonFailsForThisOpening) {
    // Each way has to give exactly one "wrong" and one "no". The list is cleared after each, and
    // the next Open shows that a failed gate can be used again.
    for (int way = 0; way < 3; ++way) {
        Open();
        world().Run(31);
        if (way == 0) gate->Hide((RightButton() + 1) % 3);
        if (way == 1) gate->OnBackButton();
        if (way == 2) gate->OnCloseButtonClick();
        world().Run(31);
        EXPECT_THAT(outcomes, testing::ElementsAre("wrong", "no")) << way;
        outcomes.clear();
    }
}

}  // namespace
}  // namespace test
