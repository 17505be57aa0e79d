/*
 * Runs the baker end to end on small asset trees and checks its report and the files it leaves. A
 * test writes sources with Write, calls Bake and reads pictures back through cairo or sounds
 * through the baker's own reader. Output paths drop the top folder of the source, so
 * shell/Music/tune.sound.json becomes Music/tune.ogg. The folder lasts for the whole test, so
 * several Bake calls in a row see the state the earlier ones left, which the rebuild test depends
 * on.
 */
#include "bake/bake.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bake/audio_file.h"
#include "bake/post.h"
#include "bake/state.h"

namespace {

namespace fs = std::filesystem;

class BakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel out of each other's
        // folders.
        _root = fs::temp_directory_path() / ("bake_test_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a crashed run with the same id may have left. Nothing is created here, so
        // the assets folder exists only once a test writes to it.
        fs::remove_all(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((Assets() / path).parent_path());
        std::ofstream(Assets() / path) << text;
    }

    bake::Report Bake() {
        // Emptied before each run, so Progress tells of the last bake alone.
        _progress.str("");
        return bake::Bake({Assets(), Out(), 4, &_progress});
    }

    fs::path Assets() const { return _root / "assets"; }
    fs::path Out() const { return _root / "out"; }
    std::string Progress() const { return _progress.str(); }

private:
    fs::path _root;
    std::ostringstream _progress;
};

struct Pixel {
    int width = 0, height = 0;
    unsigned red = 0, green = 0, blue = 0;
};

/// Size of a PNG and the colour at its centre.
Pixel ReadPng(const fs::path& png) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    Pixel p;
    // If the file is missing or broken, the pixel stays all zero and the size checks of the caller
    // fail.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        p.width = cairo_image_surface_get_width(surface);
        p.height = cairo_image_surface_get_height(surface);
        // Rows are stride bytes apart, which may be more than four per pixel. For a 40 by 20
        // picture this is the start of row 10, and pixel 20 is read from it.
        const auto* row =
            cairo_image_surface_get_data(surface) + cairo_image_surface_get_stride(surface) * (p.height / 2);
        // Cairo stores a pixel as one 32-bit number in the machine's byte order, so shifting the
        // whole number works on any machine. For example 0xff0000ff gives blue 255 and red and
        // green 0.
        const auto argb = reinterpret_cast<const std::uint32_t*>(row)[p.width / 2];
        p.red = (argb >> 16) & 0xff, p.green = (argb >> 8) & 0xff, p.blue = argb & 0xff;
    }
    // Cairo returns a surface object even on failure, so it is released on both paths.
    cairo_surface_destroy(surface);
    return p;
}

// Drawn green unless a later stylesheet changes it, so red or blue in a result proves that the
// sidecar's sheet was applied. Recipes that bake it have to supply size, or the placeholder is
// left over.
constexpr const char* kDrawing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
<style>.body { fill: #00ff00 }</style>
<g id="body"><rect class="body" width="40" height="20" data-size="{{size}}"/></g>
</svg>)";

TEST_F(BakeTest, SidecarExpandsVariantsWithStylesheetsParamsAndScale) {
    Write("shell/Pics/card.svg", kDrawing);
    Write("shell/Pics/blue.css", ".body { fill: #0000ff }");
    Write("shell/Pics/card.bake.json", R"({ "outputs": [
        { "name": "Chefs/Blue/card", "stylesheet": "blue.css", "params": { "size": "big" } },
        { "name": "Frames/{colour}-{i}", "each": { "colour": ["red", "blue"], "i": [0, 1, 2] },
          "stylesheet": "{colour}.css", "params": { "size": "{i}" }, "scale": 0.5 }
    ] })");
    Write("shell/Pics/red.css", ".body { fill: #ff0000 }");

    const bake::Report report = Bake();
    ASSERT_TRUE(report.Ok()) << report.errors.front();
    // One card, plus two colours times three numbers, makes 7.
    EXPECT_EQ(report.baked, 7);
    EXPECT_FALSE(fs::exists(Out() / "Pics/card.png"));  // a sidecar lists every output

    const Pixel card = ReadPng(Out() / "Chefs/Blue/card.png");
    EXPECT_EQ(card.width, 40);
    EXPECT_EQ(card.height, 20);
    EXPECT_EQ(card.blue, 255u) << "the sidecar's stylesheet comes last and wins";
    EXPECT_EQ(card.green, 0u);
    for (int i = 0; i < 3; ++i) {
        const Pixel red = ReadPng(Out() / ("Frames/red-" + std::to_string(i) + ".png"));
        // The scale of 0.5 halves the drawing's 40 by 20.
        EXPECT_EQ(red.width, 20);
        EXPECT_EQ(red.height, 10);
        EXPECT_EQ(red.red, 255u);
        EXPECT_EQ(ReadPng(Out() / ("Frames/blue-" + std::to_string(i) + ".png")).blue, 255u);
    }
}

TEST_F(BakeTest, ParameterLeftUnreplacedFailsNamingTheFile) {
    Write("shell/Pics/hat.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
        <rect width="8" height="8" fill="{{hat}}"/></svg>)");
    // The recipe does pass a parameter, but not the one the drawing asks for, so hat is left in
    // place.
    Write("shell/Pics/hat.bake.json", R"({ "outputs": [ { "name": "Hats/red", "params": { "size": "2" } } ] })");
    const bake::Report report = Bake();
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("hat.svg"), std::string::npos) << report.errors[0];
    EXPECT_NE(report.errors[0].find("{{hat}}"), std::string::npos) << report.errors[0];
    EXPECT_FALSE(fs::exists(Out() / "Hats/red.png"));
}

TEST_F(BakeTest, UnchangedSourcesAreSkippedAndStylesheetChangesRebake) {
    Write("shell/Pics/card.svg", kDrawing);
    Write("shell/Pics/red.css", ".body { fill: #ff0000 }");
    Write("shell/Pics/blue.css", ".body { fill: #0000ff }");
    Write("shell/Pics/card.bake.json", R"({ "outputs": [
        { "name": "Cards/{c}", "each": { "c": ["red", "blue"] }, "stylesheet": "{c}.css", "params": { "size": "1" } }
    ] })");
    Write("shell/Home/layout.scene", R"({ "objects": [] })");
    ASSERT_TRUE(Bake().Ok());

    const bake::Report again = Bake();
    EXPECT_TRUE(again.Ok());
    EXPECT_EQ(again.baked, 0);
    // The two cards and the layout file.
    EXPECT_EQ(again.skipped, 3);
    EXPECT_EQ(Progress(), "") << "quiet when nothing changed";

    // The file keeps its name and changes its content, and green is a colour neither card had
    // before, so the new picture cannot be mistaken for an old one.
    Write("shell/Pics/red.css", ".body { fill: #00ff00 }");
    const bake::Report changed = Bake();
    // The blue card does not use this sheet and is left alone.
    EXPECT_EQ(changed.baked, 1);
    EXPECT_NE(Progress().find("Cards/red.png"), std::string::npos) << Progress();
    EXPECT_EQ(ReadPng(Out() / "Cards/red.png").green, 255u);

    fs::remove(Out() / "Cards/blue.png");
    EXPECT_EQ(Bake().baked, 1) << "a missing output is made again";

    fs::remove(Assets() / "shell/Home/layout.scene");
    const bake::Report removed = Bake();
    // The output of the layout file was the only thing in Home, so the emptied folder has to go
    // with it.
    EXPECT_EQ(removed.removed, 1);
    EXPECT_FALSE(fs::exists(Out() / "Home"));
    EXPECT_TRUE(fs::exists(Out() / "Cards/red.png"));

    // Another build of the tool bakes everything again and still deletes what lost its source.
    std::string state = bake::ReadFile(Out() / bake::State::kFileName);
    // Puts another version in the state file, so the next run takes it for the work of a different
    // build.
    state.replace(state.find(bake::ToolVersion()), bake::ToolVersion().size(), "zelu-bake older");
    // Finds the start of each quoted value, four characters past the match, and changes its first
    // character. A value "3fa" becomes "0fa" and "0fa" becomes "1fa", so it differs in either
    // case.
    for (auto at = state.find("\": \""); at != std::string::npos; at = state.find("\": \"", at + 4)) {
        state[at + 4] = state[at + 4] == '0' ? '1' : '0';  // fingerprints of the older tool
    }
    bake::WriteFileAtomically(Out() / bake::State::kFileName, state);
    // The blue card loses both its stylesheet and its place in the sidecar, which leaves Cards/red
    // as the one output to bake and Cards/blue.png as the one to remove.
    fs::remove(Assets() / "shell/Pics/blue.css");
    Write("shell/Pics/card.bake.json", R"({ "outputs": [ { "name": "Cards/red", "stylesheet": "red.css",
        "params": { "size": "1" } } ] })");
    const bake::Report rebuilt = Bake();
    EXPECT_EQ(rebuilt.baked, 1);
    EXPECT_EQ(rebuilt.removed, 1);
    EXPECT_FALSE(fs::exists(Out() / "Cards/blue.png"));
}

TEST_F(BakeTest, MissingAssetsFolderMakesAnEmptyTree) {
    // No source was written, so the assets folder itself does not exist at this point.
    const bake::Report report = Bake();
    EXPECT_TRUE(report.Ok());
    EXPECT_EQ(report.baked, 0);
}

TEST_F(BakeTest, EachFaultFailsWithOneLineNamingTheFile) {
    struct Case {
        std::string file, text, fragment;
    };
    // One fault per file, with a piece of the message it must cause. The misspelt "lenght" and
    // "sinus" are the faults under test and have to stay misspelt.
    const Case cases[] = {
        {"shell/Bad/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\"", "invalid SVG"},
        {"shell/Bad/nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>", "width and a height"},
        {"shell/Bad/styled.bake.json", R"({ "outputs": [ { "name": "Bad/x", "stylesheet": "none.css" } ] })",
         "stylesheet none.css not found"},
        {"kitchen/Twice/pic.sound.json", R"({ "layers": [ { "wave": "sine" } ] })", "also comes from"},
        {"shell/Bad/wave.sound.json", R"({ "layers": [ { "wave": "sinus" } ] })", "wave must be one of"},
        {"shell/Bad/typo.sound.json", R"({ "layers": [ { "wave": "sine", "lenght": 1 } ] })", "unknown key"},
        {"shell/Bad/note.sound.json", R"({ "tracks": [ { "sequence": "H4/1" } ] })", "unknown note"},
        {"shell/Bad/silent.sound.json", R"({ "layers": [ { "wave": "sine", "gain": 0 } ] })", "silent"},
        {"shell/Bad/scene.scene", R"({ "objects": [ )", "invalid JSON"},
        {"shell/Bad/data.json", "{ nope", "invalid JSON"},
    };
    // The styled sidecar needs a drawing beside it, so that the missing stylesheet is its only
    // fault.
    Write("shell/Bad/styled.svg", kDrawing);
    // Clashes with kitchen/Twice/pic.sound.json: both lose their top folder and come out as
    // Twice/pic. The clash is in the name without its extension, as one makes a picture and the
    // other a sound.
    Write("shell/Twice/pic.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    for (const Case& c : cases) Write(c.file, c.text);

    const bake::Report report = Bake();
    for (const Case& c : cases) {
        const bool found = std::any_of(report.errors.begin(), report.errors.end(), [&](const std::string& e) {
            // File and fragment must be in the same error, so a right message about the wrong file
            // does not pass.
            return e.find(c.file) != std::string::npos && e.find(c.fragment) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.file << ": no error with \"" << c.fragment << "\"";
    }
    // Ten faults, ten errors: no fault is reported twice, and the two sound drawings add none.
    EXPECT_EQ(report.errors.size(), std::size(cases));
    for (const auto& e : report.errors) EXPECT_EQ(e.find('\n'), std::string::npos) << e;
}

TEST_F(BakeTest, ClipsAreLevelledUnderTheCeiling) {
    // A square wave driven hard and a faint click: both end at their target, neither peaks past -3 dBFS.
    Write("shell/Sounds/buzz.sound.json", R"({ "loudness": -12, "layers": [
        { "wave": "square", "pitch": 220, "length": 0.5, "gain": 10 } ] })");
    Write("shell/Sounds/click.sound.json", R"({ "loudness": -20, "layers": [
        { "noise": "white", "length": 0.01, "gain": 0.001, "envelope": { "release": 0.02 },
          "filter": { "type": "highpass", "cutoff": 2000 } } ] })");
    const bake::Report report = Bake();
    ASSERT_TRUE(report.Ok()) << report.errors.front();
    // The targets repeat the loudness values of the recipes above and have to change with them.
    for (const auto& [name, target] : {std::pair{"buzz", -12.0}, std::pair{"click", -20.0}}) {
        const bake::Clip clip = bake::ReadSound(Out() / "Sounds" / (std::string(name) + ".ogg"));
        const bake::Loudness level = bake::Measure(clip);
        EXPECT_EQ(clip.channels, 1);
        EXPECT_LT(level.peak, bake::kPeakCeilingDb) << name;
        // RMS cannot exceed the peak, so a clip whose peak lies under its target is held to the
        // peak instead. With a target of -12 and a peak of -4 the minimum is -12, and an rms from
        // -13.5 to -10.5 passes.
        EXPECT_NEAR(level.rms, std::min(target, level.peak), 1.5) << name;
        EXPECT_LT(std::abs(clip.samples.front()), 0.01) << name << " starts with a fade";
        EXPECT_LT(std::abs(clip.samples.back()), 0.01) << name << " ends with a fade";
    }
}

TEST_F(BakeTest, LoopsJoinWithoutSeam) {
    // Notes ring past the end and a drone runs over it: both must come round onto the start.
    Write("shell/Music/tune.sound.json", R"({ "tempo": 120, "length": 8, "loop": true, "stereo": true,
        "tracks": [ { "program": 0, "sequence": "C4+E4+G4/2 F4+A4/2 G4/2 C5/2" },
                    { "program": 32, "sequence": "C2/4 G2/4" } ],
        "layers": [ { "wave": "sine", "pitch": 110, "at": 3, "length": 3, "envelope": { "release": 0.5 } } ] })");
    const bake::Report report = Bake();
    ASSERT_TRUE(report.Ok()) << report.errors.front();
    const bake::Clip clip = bake::ReadSound(Out() / "Music/tune.ogg");
    EXPECT_EQ(clip.channels, 2);
    // Eight beats at 120 a minute take half a second each, which makes 4 s. Sound that rings on
    // past the end must not lengthen the clip.
    EXPECT_NEAR(clip.Seconds(), 4.0, 0.001);
    EXPECT_NO_THROW(bake::CheckSeam(clip));
    EXPECT_LT(bake::Measure(clip).peak, bake::kPeakCeilingDb);
}

TEST_F(BakeTest, NotesWithoutTheSoundFontFailClearly) {
    ::setenv("XDG_DATA_DIRS", Assets().c_str(), 1);
    Write("shell/Sounds/tune.sound.json", R"({ "tracks": [ { "sequence": "C4/1" } ] })");
    Write("shell/Sounds/beep.sound.json", R"({ "layers": [ { "wave": "sine" } ] })");
    const bake::Report report = Bake();
    // Only the recipe with notes fails; the beep beside it is still baked, so one fault does not
    // stop the run.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("tune.sound.json"), std::string::npos) << report.errors[0];
    EXPECT_NE(report.errors[0].find("timgm6mb-soundfont"), std::string::npos) << report.errors[0];
    EXPECT_EQ(report.baked, 1) << "a recipe of synthesis alone needs no sound font";
}

TEST_F(BakeTest, SeamCheckCatchesACutWave) {
    bake::Clip cut{1, {}};
    // A tenth of a second of a sine with about 200.7 samples to a period. It starts at zero and is
    // cut without a fade, so the end does not lead smoothly back into the start.
    for (int i = 0; i < bake::kSampleRate / 10; ++i) cut.samples.push_back(0.5f * std::sin(i * 0.0313f));
    EXPECT_THROW(bake::CheckSeam(cut), std::runtime_error);
}

}  // namespace
