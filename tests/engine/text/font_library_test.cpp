/*
 * Tests how a family name, or a single character, is turned into a face: by name with bold and
 * italic wishes, by fallback for characters the family lacks, and by what happens when the family
 * does not exist. A FaceChoice names the face and says which styles have to be imitated because no
 * face provides them.
 */
#include "engine/text/font_library.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_fixture.h"
#include "engine/text/typesetter.h"

namespace engine::text {
namespace {

TEST(FontLibrary, FindsComfortaaWithItsBoldFaceAndFakesItalic) {
    FontLibrary fonts;
    const FaceChoice regular = fonts.Find("comfortaa", false, false);
    ASSERT_TRUE(regular);
    EXPECT_EQ(fonts.Family(regular.face), "Comfortaa");
    EXPECT_FALSE(regular.synthetic_bold || regular.synthetic_italic);
    EXPECT_TRUE(fonts.Covers(regular.face, U'Ж'));

    const FaceChoice bold = fonts.Find("Comfortaa", true, false);
    ASSERT_TRUE(bold);
    // Bold has a face of its own, so nothing is imitated; italic below gets the regular face back
    // with the slant left to be synthesised.
    EXPECT_NE(bold.face, regular.face);
    EXPECT_FALSE(bold.synthetic_bold);

    const FaceChoice italic = fonts.Find("Comfortaa", false, true);
    EXPECT_EQ(italic.face, regular.face);
    EXPECT_TRUE(italic.synthetic_italic);

    // Each file loads once.
    EXPECT_EQ(fonts.Find("Comfortaa", false, false), regular);
    // Four lookups, but only the regular and the bold face are loaded.
    EXPECT_EQ(fonts.FaceCount(), 2);
}

TEST(FontLibrary, FallbackCoversScriptsComfortaaLacks) {
    FontLibrary fonts;
    // One character each of Chinese, Hebrew, Arabic, Devanagari and Thai.
    for (const char32_t c : {U'中', U'ש', U'ب', U'क', U'ก'}) {
        const FaceChoice choice = fonts.FallbackFor(c, false, false);
        ASSERT_TRUE(choice) << static_cast<unsigned>(c);
        EXPECT_TRUE(fonts.Covers(choice.face, c)) << fonts.Path(choice.face);
        EXPECT_EQ(fonts.FallbackFor(c, false, false), choice);
    }
}

TEST(FontLibrary, MissingFamilyFallsBackWithOneWarning) {
    int warnings = 0;
    // Declared before the lambda, which captures it by reference and passes each message on to it.
    log::Sink previous;
    previous = log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning && text.find("No Such Family") != text.npos) ++warnings;
        previous(level, text);
    });
    test::TextKit kit;
    EXPECT_FALSE(kit.fonts.Find("No Such Family", false, false));
    TextStyle style;
    style.family = "No Such Family";
    for (const char* text : {"Hello", "Привет 你好"}) {
        const TextLayout layout = kit.Layout(text, style, {400, 100});
        EXPECT_FALSE(layout.quads.empty());
        EXPECT_EQ(layout.missing_glyphs, 0);
    }
    // The family is asked for once directly and again by the two layouts, and still warns a single
    // time.
    EXPECT_EQ(warnings, 1);
    // The installed sink refers to this function's locals, so it must be taken out before they go.
    log::SetSink(previous);
}

}  // namespace
}  // namespace engine::text
