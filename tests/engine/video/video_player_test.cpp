/*
 * Plays a one-second clip through VideoPlayer and Decoder and checks the pictures, events, sound
 * and errors that come back. SetUp opens a headless window and a renderer and has ffmpeg make the
 * clip; the tests then set a source, subscribe to the player's events and step the world, because
 * the answers arrive during frames. One test swaps the static sound hook for its own, and the last
 * works on the decoder directly to see when the codec library is mapped and unmapped.
 */
#include "engine/video/video_player.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/video/codec_library.h"
#include "engine/video/decoder.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

/// Videos made for the test by the video tool the bake uses: one second of a moving test picture at 10 frames a
/// second, with a tone.
class Video : public WorldTest {
protected:
    // The ASSERT macros return from the function they stand in, which a constructor does not
    // allow, so the set-up is done here.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window_ = engine::platform::Window::Open({.size = {64, 48}, .headless = true}, error);
        ASSERT_TRUE(window_) << error;
        renderer_ = engine::render::Renderer::Create(error);
        engine::video::RegisterTypes();
        file_ = root() / "clip.mp4";
        // Both lavfi sources are endless, so -t 1 is what ends the clip: 10 pictures and one
        // second of tone. The quotes keep a path with spaces in one piece.
        const std::string command =
            "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=10 -f lavfi -i "
            "sine=frequency=440 -t 1 -c:v mpeg4 -c:a aac -pix_fmt yuv420p '" +
            file_.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // The renderer goes before the window that was opened ahead of it.
    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    engine::video::VideoPlayer& MakePlayer() {
        auto& object = engine::Object::Create("Player");
        return object.Add<engine::video::VideoPlayer>();
    }

    std::filesystem::path file_;
    std::unique_ptr<engine::platform::Window> window_;
    std::unique_ptr<engine::render::Renderer> renderer_;
};

TEST_F(Video, APreparedVideoAnswersLaterShowsItsFirstPictureAndPlaysInGameTime) {
    auto& player = MakePlayer();
    player.source = engine::video::VideoSource::Url;
    player.url = file_.string();
    int prepared = 0, ends = 0;
    // The handlers are added before Play, so an answer given early would be counted too and fail
    // the check for 0.
    player.prepareCompleted.Add([&] { ++prepared; });
    player.loopPointReached.Add([&] { ++ends; });
    player.Play();
    EXPECT_EQ(prepared, 0) << "the answer comes in a later frame";
    world().Step();
    ASSERT_EQ(prepared, 1);
    ASSERT_TRUE(player.texture());
    EXPECT_EQ(player.texture()->Size(), glm::ivec2(64, 48));
    const auto first = player.texture()->Read();
    EXPECT_TRUE(player.isPlaying());
    // At 60 frames a second the 31 frames so far are about half a second, well inside the clip.
    // The 40 after that make 71, about 1.2 seconds, which is past its end.
    world().Run(30);
    EXPECT_NE(player.texture()->Read().pixels, first.pixels) << "the test picture moves";
    EXPECT_EQ(ends, 0);
    world().Run(40);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.isPlaying()) << "not looping: it stops on its last picture";
}

TEST_F(Video, ALoopingClipFromTheResourcesStartsAgain) {
    // The copy lies in the resource root, where Load finds it by its name without the extension.
    std::filesystem::copy_file(file_, root() / "Intro.mp4");
    auto& player = MakePlayer();
    player.clip = engine::Resources::Load<engine::video::VideoClip>("Intro");
    ASSERT_TRUE(player.clip);
    player.isLooping = true;
    int ends = 0;
    player.loopPointReached.Add([&] { ++ends; });
    player.Play();
    // 130 frames are about 2.2 seconds: the one-second clip ends twice and is in its third round.
    world().Run(130);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(Video, TheSoundTrackPlaysThroughTheSoundLayerAndMutes) {
    // Writes the mute state into a bool of the test, which can still be read when the player owns
    // the Track.
    struct Track : engine::video::VideoPlayer::Playback {
        explicit Track(bool* muted) : muted(muted) {}
        void SetMute(bool mute) override { *muted = mute; }
        bool* muted;
    };
    std::size_t samples = 0;
    bool muted = false;
    engine::video::VideoPlayer::playSound = [&](const std::vector<std::int16_t>& track, int rate, double,
                                                bool mute) -> std::unique_ptr<engine::video::VideoPlayer::Playback> {
        // The track holds 16-bit values for two channels in turn, so half its size is the number
        // of samples per channel.
        samples = track.size() / 2;
        EXPECT_EQ(rate, 44100);
        muted = mute;
        return std::make_unique<Track>(&muted);
    };
    auto& player = MakePlayer();
    player.source = engine::video::VideoSource::Url;
    player.url = file_.string();
    // Set before Play, the mute reaches the hook as its last argument; the change further down
    // goes through SetMute on the running Track.
    player.SetDirectAudioMute(0, true);
    player.Play();
    world().Run(2);
    // One second at 44100 Hz, give or take a tenth, as AAC codes sound in whole blocks and the
    // length need not be exact.
    EXPECT_NEAR(static_cast<double>(samples), 44100, 4410);
    EXPECT_TRUE(muted);
    player.SetDirectAudioMute(0, false);
    EXPECT_FALSE(muted);
    // The hook is static and its lambda refers to locals of this test, so it must be cleared
    // before they go. The checks above are all EXPECT, which do not return early and skip this
    // line.
    engine::video::VideoPlayer::playSound = nullptr;
}

TEST_F(Video, BrokenVideosAndOtherKindsOfAddressAreErrors) {
    Write("Broken.mp4", "not a video at all");
    // An address that is not a file, a file that is not a video, and no address: each must end in
    // errorReceived and leave the player unprepared.
    for (const std::string& url : {std::string("pipe:0"), (root() / "Broken.mp4").string(), std::string()}) {
        auto& player = MakePlayer();
        player.source = engine::video::VideoSource::Url;
        player.url = url;
        std::string heard;
        player.errorReceived.Add([&](const std::string& message) { heard = message; });
        ExpectError("video: ");
        player.Prepare();
        world().Step();
        EXPECT_FALSE(heard.empty()) << url;
        EXPECT_FALSE(player.isPrepared());
    }
}

// Whether a library whose file name begins so is mapped into this process.
bool Mapped(const std::string& library) {
    // Linux lists one mapping per line with the file's path at the end. The leading slash ties the
    // match to the start of a file name, and the version after ".so" may be anything. If the list
    // can't be read, the answer is false.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/" + library) != std::string::npos) return true;
    }
    return false;
}

// Whether closing a library unloads it in this run: the sanitizers' runs keep every library to the end.
bool ClosingUnloads() {
    const std::string name = "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR);
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    // A library that can't be opened counts as not unloading, so the caller skips its test.
    if (!library) return false;
    dlclose(library);
    return !Mapped("libavutil.so");
}

TEST_F(Video, TheDecodingLibraryGoesWithTheLastVideoAndComesBackForTheNext) {
    // Comes before ClosingUnloads, so the state is checked before this test loads any library
    // itself.
    ASSERT_FALSE(Mapped("libavcodec.so")) << "nothing has played yet";
    if (!ClosingUnloads()) GTEST_SKIP() << "libraries stay loaded in this run";
    // The second round shows that the library can be loaded again after it was unloaded.
    for (int round = 0; round < 2; ++round) {
        std::string error;
        auto first = engine::video::Decoder::OpenUrl(file_.string(), error);
        ASSERT_TRUE(first) << error;
        auto second = engine::video::Decoder::OpenUrl(file_.string(), error);
        ASSERT_TRUE(second) << error;
        EXPECT_TRUE(Mapped("libavcodec.so"));
        first.reset();
        EXPECT_TRUE(second->NextFrame()) << "one video going leaves the other its library";
        second.reset();
        EXPECT_FALSE(Mapped("libavcodec.so")) << round;
    }
}

}  // namespace
}  // namespace test
