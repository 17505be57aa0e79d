#include "device/localization/rtl_utils.h"

#include <gtest/gtest.h>

#include "device_fixture.h"
#include "engine/text/typesetter.h"
#include "engine/ui/label.h"

namespace test {
namespace {

using ZeluCore::RTLUtils;

std::string Visual(const std::string& text, bool forceRTL = false) {
    RTLUtils::RTLData options;
    options.forceRTL = forceRTL;
    return RTLUtils::GetRTLText(text, &options, nullptr);
}

TEST(RightToLeft, ReordersRunsAgainstTheParagraph) {
    struct Case {
        const char* logical;
        const char* visual;
    };
    const Case cases[] = {
        {"abc אבג def", "abc גבא def"},    // a Hebrew word in a Latin sentence
        {"שלום!", "!םולש"},                // the closing mark comes first
        {"אני Zelu", "Zelu ינא"},          // a Latin word keeps its letter order
        {"יש 123 פיצות", "תוציפ 123 שי"},  // and so do digits
        {"שלום (עולם)", "(םלוע) םולש"},    // brackets are mirrored
        {"(abc)", "(abc)"},                // but not in a left-to-right paragraph
        {"... 42", "... 42"},              // no letter: left to right
        {"", ""},
    };
    for (const auto& [logical, visual] : cases) EXPECT_EQ(Visual(logical), visual) << logical;
}

TEST(RightToLeft, KeepsTagsWholeAndPairsThemOneByOne) {
    // A word wholly inside a tag, whichever direction the paragraph takes.
    EXPECT_EQ(Visual("~<b>~שלום~</b>~"), "<b>םולש</b>");
    EXPECT_EQ(Visual("~<b>~שלום~</b>~", true), "<b>םולש</b>");
    // Two colours each keep their own closing tag.
    EXPECT_EQ(Visual("א~<color=#ff0000>~ב~</color>~ג~<color=#00ff00>~ד~</color>~ה"),
              "ה<color=#00ff00>ד</color>ג<color=#ff0000>ב</color>א");
    // A tag that cannot be read or paired stays as it is written.
    EXPECT_EQ(Visual("abc ~<b oops"), "abc ~<b oops");
    EXPECT_EQ(Visual("a~</b>~b"), "a~</b>~b");
}

class RightToLeftLabels : public DeviceTest {};

TEST_F(RightToLeftLabels, WrapsBeforeReversingAndAlignsToTheParagraph) {
    SetScenes({{"Start", R"({"objects": [{"name": "Label", "components": [{"type": "RectTransform"},
                                                                       {"type": "Label"}]}]})"}});
    scenes().Load("Start");
    world().Step();
    auto& label = *scenes().Find("Label")->Get<engine::ui::Label>();
    label.rectTransform().sizeDelta = {200, 400};
    label.fontSize = 30;
    label.alignment = engine::text::Alignment::UpperLeft;

    RTLUtils::RTLData options;
    options.align = true;
    const std::string visual = RTLUtils::GetRTLText("אחת שתיים שלוש ארבע חמש שש שבע שמונה", &options, &label);
    EXPECT_EQ(label.alignment, engine::text::Alignment::UpperRight);
    ASSERT_NE(visual.find('\n'), std::string::npos) << visual;
    EXPECT_TRUE(visual.substr(0, visual.find('\n')).ends_with("תחא"))
        << "the first word reads first, at the right of the first line: " << visual;
    for (std::size_t start = 0; start < visual.size();) {
        const auto stop = std::min(visual.find('\n', start), visual.size());
        EXPECT_LE(engine::ui::Label::Typesetter().Measure(visual.substr(start, stop - start), label.Style()).x, 200);
        start = stop + 1;
    }

    options = {};
    options.lines = false;
    options.removeLines = true;
    EXPECT_EQ(RTLUtils::GetRTLText("one\ntwo", &options, &label), "one two");
    options.align = true;
    label.alignment = engine::text::Alignment::MiddleRight;
    RTLUtils::GetRTLText("plain", &options, &label);
    EXPECT_EQ(label.alignment, engine::text::Alignment::MiddleLeft);
}

}  // namespace
}  // namespace test
