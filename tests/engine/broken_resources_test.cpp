// A broken picture or sound in the resource tree is an error naming its file, never a crash; the game goes on.
#include <gmock/gmock.h>
#include <sndfile.h>

#include "audio/tone.h"
#include "engine/audio/audio_source.h"
#include "engine/graphics/sprite.h"
#include "engine/render/image.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

// One damaged file. `what` is both the label in a failure message and the file's name, so it must
// be fit for a path and differ within a list.
struct Broken {
    const char* what;
    std::string bytes;
};

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

class BrokenResources : public WorldTest {
protected:
    /// Each case is written to `folder/Bad.extension`; loading it gives nothing and one error naming that file.
    template <class T>
    void ExpectEachRefused(const std::string& folder, const std::string& extension, const std::vector<Broken>& cases) {
        for (const Broken& broken : cases) {
            SCOPED_TRACE(broken.what);
            const std::string path = folder + "/" + broken.what;
            Write(path + extension, broken.bytes);
            // The error is announced before the load that causes it. It is looked for under the
            // full file name, though the load itself goes by the path without its extension.
            ExpectError(path + extension);
            EXPECT_EQ(engine::Resources::Load<T>(path), nullptr);
        }
        // Two more frames show that the world still runs after the refusals.
        world().Run(2);
    }
};

TEST_F(BrokenResources, APictureThatCanNotBeReadNamesItsFile) {
    engine::RegisterSpriteLoader();
    const std::string png = AsText(engine::render::EncodePng(engine::render::Image(16, 16, engine::kWhite)));
    Write("Pictures/Good.png", png);
    // The whole picture must load first; otherwise a missing loader could pass for a refusal of
    // the damaged ones.
    ASSERT_NE(engine::Resources::Load<engine::Sprite>("Pictures/Good"), nullptr);
    // The first 33 bytes of a PNG are its 8-byte signature and the complete 25-byte IHDR chunk (4
    // length, 4 type, 13 data, 4 checksum), so that case has a readable size but no pixels.
    ExpectEachRefused<engine::Sprite>("Pictures", ".png",
                                      {
                                          {"Empty", ""},
                                          {"Truncated", png.substr(0, png.size() / 2)},
                                          {"HeaderOnly", png.substr(0, 33)},
                                          {"NotAPicture", "<svg xmlns='http://www.w3.org/2000/svg'/>"},
                                      });
}

TEST_F(BrokenResources, ASoundThatCanNotBeReadNamesItsFile) {
    engine::audio::RegisterTypes();
    const std::string ogg = EncodeTone(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.5);
    Write("Sounds/Good.ogg", ogg);
    const auto good = engine::Resources::Load<engine::audio::Clip>("Sounds/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->name(), "Sounds/Good") << "a clip goes by its resource path";
    // An Ogg Vorbis stream opens with a 58-byte page (27 header, 1 segment length, 30
    // identification), so 40 bytes end inside it, while half the file gets well past it.
    ExpectEachRefused<engine::audio::Clip>("Sounds", ".ogg",
                                           {
                                               {"Empty", ""},
                                               {"Truncated", ogg.substr(0, ogg.size() / 2)},
                                               {"HeaderOnly", ogg.substr(0, 40)},
                                               {"Junk", std::string(3000, '\x5a')},
                                           });
}

}  // namespace
}  // namespace test
