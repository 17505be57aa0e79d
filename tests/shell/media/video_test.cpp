/*
 * Plays a short generated clip through video views and checks what they show, report and sound
 * like. A view is an object holding the view component, a raw image and a player, wired by hand.
 * Requests enter through SetVideo, and an accepted one answers through its callback while the
 * world's frames are stepped, so a test has to run frames before it looks. Sound is observed on a
 * fake device that shares its gain values with the test. The clip comes from an ffmpeg command,
 * which must therefore be installed where the tests run.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/device.h"
#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/video/video_player.h"
#include "shell/media/toggle_video_mute_button.h"
#include "shell/media/video_component.h"
#include "shell/sound/video_sound.h"
#include "shell/windows/register.h"
#include "support/drawn_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::ToggleVideoMuteButton;
using ZeluCore::MediaGeneric::VideoComponent;

/// A sound card that only remembers the loudness of each voice it gave out.
class GainsDevice : public engine::audio::Device {
public:
    // Filled in the order the voices are created, each entry starting at 1. The float is shared
    // with its voice, so reading it stays valid after the voice is destroyed.
    std::vector<std::shared_ptr<float>> gains;

    std::unique_ptr<engine::audio::Voice> CreateVoice() override {
        gains.push_back(std::make_shared<float>(1));
        return std::make_unique<Voice>(gains.back());
    }
    void Update(double /*now_seconds*/) override {}
    std::string_view name() const override { return "gains"; }

private:
    // Active from Start until Stop: no time passes in this voice, so a clip never ends by itself
    // and Position stays at 0.
    struct Voice : engine::audio::Voice {
        explicit Voice(std::shared_ptr<float> gain) : gain(std::move(gain)) {}
        void Start(const engine::audio::Clip& /*clip*/, double /*offset*/) override { active = true; }
        void Stop() override { active = false; }
        void SetPaused(bool /*paused*/) override {}
        void SetGain(float value) override { *gain = value; }
        void SetPitch(float /*pitch*/) override {}
        void SetLoop(bool /*loop*/) override {}
        bool Active() const override { return active; }
        double Position() const override { return 0; }
        std::shared_ptr<float> gain;
        bool active = false;
    };
};

/// Video views on real videos, made for the test by the video tool the bake uses: a second of a moving test
/// picture with a tone.
class Videos : public DrawnTest {
protected:
    void SetUp() override {
        DrawnTest::SetUp();
        engine::video::RegisterTypes();
        ZeluCore::RegisterWindowTypes();
        video_ = (root() / "clip.mp4").string();
        // The -t 1 cuts both generated inputs, which would otherwise run on, to one second: ten
        // frames at a rate of 10. The single quotes keep a path with spaces in one argument.
        const std::string command =
            "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=10 -f lavfi -i "
            "sine=frequency=440 -t 1 -c:v mpeg4 -c:a aac -pix_fmt yuv420p '" +
            video_ + "'";
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without its clip.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // Fills in the two fields that a scene file would otherwise set. The components belong to the
    // object, so the returned reference is good for as long as that object lives.
    VideoComponent& MakeView(const std::string& name) {
        auto& object = engine::Object::CreateRect(name);
        auto& view = object.Add<VideoComponent>();
        view._videoImage = &object.Add<engine::ui::RawImage>();
        view._videoPlayer = &object.Add<engine::video::VideoPlayer>();
        return view;
    }

    std::string video_;
};

// The second request arrives while the first is still being prepared and is dropped together with
// its callback, so "ignored ok" must never show up. A third request, made after the first has
// reported, is taken.
TEST_F(Videos, AViewPreparesOneVideoAtATimeShowsItAndReportsOnce) {
    auto& view = MakeView("Trailer");
    std::vector<std::string> reports;
    view.SetVideo(video_, true, [&](bool ok) { reports.push_back(ok ? "first ok" : "first failed"); });
    view.SetVideo(video_, true, [&](bool ok) { reports.push_back(ok ? "ignored ok" : "ignored failed"); });
    EXPECT_TRUE(reports.empty()) << "the player answers in a later frame";
    world().Run(3);
    ASSERT_THAT(reports, testing::ElementsAre("first ok"));
    EXPECT_TRUE(view.MyVideoPlayer()->isPlaying());
    ASSERT_TRUE(view._videoImage->texture);
    // The image must hold the player's own texture, not merely an equal picture.
    EXPECT_EQ(view._videoImage->texture, view.MyVideoPlayer()->texture());

    // The first video is still playing at this point, so the request also has to leave a running
    // player stopped.
    view.SetVideo(video_, false, [&](bool ok) { reports.push_back(ok ? "second ok" : "second failed"); });
    world().Run(10);
    EXPECT_THAT(reports, testing::ElementsAre("first ok", "second ok"));
    EXPECT_FALSE(view.MyVideoPlayer()->isPlaying()) << "asked not to play";
}

// Two kinds of failure differ here. An empty address or a null clip is refused at once, without a
// callback. A file that can't be decoded is accepted, and its callback later gets false.
TEST_F(Videos, MissingAndBrokenVideosEndWithoutAHangingPreparation) {
    auto& view = MakeView("Trailer");
    int reports = 0;
    // An expected log line is announced before the call that writes it.
    ExpectError("videoUrl is null or empty!");
    view.SetVideo(std::string(), true, [&](bool) { ++reports; });
    ExpectError("videoClip is null!");
    view.SetVideo(std::shared_ptr<const engine::video::VideoClip>(), true, [&](bool) { ++reports; });
    EXPECT_EQ(reports, 0) << "refused requests report nothing";
    EXPECT_FALSE(view.IsInProgress());

    // The file exists and has a video's extension, so the failure comes from its content and not
    // from a missing path.
    Write("Broken.mp4", "not a video at all");
    // Turns true only when the callback runs and is given false, so one flag checks both.
    bool failed = false;
    ExpectError("video: ");          // the player's own line
    ExpectError("can't be opened");  // and the view's
    view.SetVideo((root() / "Broken.mp4").string(), true, [&](bool ok) { failed = !ok; });
    world().Run(2);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(view.IsInProgress()) << "a failure frees the view for the next video";
}

TEST_F(Videos, OneMuteButtonSilencesEveryVideoAndSwitchesEveryIcon) {
    // The device is set before a video starts, because the gains are collected as voices are
    // created.
    auto device = std::make_shared<GainsDevice>();
    engine::AudioOutput::Get().SetDevice(device);
    ZeluCore::PlayVideoSoundThroughAudioOutput();
    // The two icons differ in size, 30x20 and 40x40, so the size check below can tell which one
    // was applied.
    const auto muted = std::make_shared<engine::Sprite>(
        *engine::Sprite::FromImage("muted", std::make_shared<engine::render::Image>(30, 20, engine::kWhite)));
    const auto loud = std::make_shared<engine::Sprite>(
        *engine::Sprite::FromImage("loud", std::make_shared<engine::render::Image>(40, 40, engine::kWhite)));
    std::vector<ToggleVideoMuteButton*> buttons;
    std::vector<VideoComponent*> views;
    for (const char* name : {"Trailer", "Teaser"}) {
        auto& view = MakeView(name);
        auto& object = engine::Object::CreateRect(std::string(name) + "Mute");
        object.SetActive(false);  // as a scene would make it: its fields set before it is created
        object.Add<engine::ui::Button>();
        auto& button = object.Add<ToggleVideoMuteButton>();
        button._videoPlayer = view._videoPlayer;
        button._image = &object.Add<engine::ui::Image>();
        button._mutedSprite = muted;
        button._notMutedSprite = loud;
        object.SetActive(true);
        buttons.push_back(&button);
        views.push_back(&view);
    }
    world().Step();
    EXPECT_FALSE(buttons[0]->_image->enabled()) << "no icon before its video plays";
    for (auto* view : views) view->SetVideo(video_);
    world().Run(3);
    ASSERT_EQ(device->gains.size(), 2U) << "each playing video's sound track sounds";
    for (auto* button : buttons) EXPECT_TRUE(button->_image->enabled());

    // Muting with the second button and unmuting with the first shows that the state is shared and
    // not kept by a button or its video.
    buttons[1]->object().Get<engine::ui::Button>()->Press();
    for (auto* button : buttons) {
        EXPECT_EQ(button->_image->sprite, muted);
        EXPECT_EQ(button->_image->rectTransform().size(), engine::Vec2(30, 20)) << "the icon takes its own size";
    }
    for (const auto& gain : device->gains) EXPECT_EQ(*gain, 0);

    buttons[0]->object().Get<engine::ui::Button>()->Press();
    for (auto* button : buttons) EXPECT_EQ(button->_image->sprite, loud);
    for (const auto& gain : device->gains) EXPECT_EQ(*gain, 1);
    // The hook is static and would outlive this test, so it is cleared for the tests that follow.
    engine::video::VideoPlayer::playSound = nullptr;
}

}  // namespace
}  // namespace test
