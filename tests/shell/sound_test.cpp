/*
 * Plays clips, events and background music through the shell's sound services and checks which
 * clips started, on which channel and how loud. The services come from a start scene, and their
 * clip names, events and music from a settings template written by the fixture. Clips are
 * generated tones of known length, so running a number of frames, at 60 a second, decides whether
 * a sound should still be heard. The fixture listens to the engine's sound-started event and lists
 * the clip paths in order.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/host/activity.h"
#include "shell/settings/settings_manager.h"
#include "shell/sound/background_music.h"
#include "shell/sound/sound_manager.h"
#include "shell_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::BackgroundMusic;
using ZeluCore::SoundManager;

// A bare, comma-separated list of objects: the fixture adds the brackets around it when it builds
// the "Start" scene.
constexpr const char* kServices = R"(
    {"name": "Settings", "components": [{"type": "ZeluCore::SettingsManager", "_extraSettings": "Settings/Extra"}]},
    {"name": "Sound", "components": [{"type": "AudioSource"}, {"type": "ZeluCore::SoundManager"}]},
    {"name": "Music", "components": [{"type": "AudioSource", "loop": true}, {"type": "ZeluCore::BackgroundMusic"}]})";

class Sound : public ShellTest {
protected:
    Sound() {
        // In frames, "short" lasts 12, "long" 60, and "tune" and "other" 120. The waits in the
        // tests are chosen against these lengths.
        WriteClip("Sounds/long", 1.0);
        WriteClip("Sounds/short", 0.2);
        WriteClip("Sounds/tune", 2.0);
        WriteClip("Sounds/other", 2.0);
        // The entries are shaped for the tests. "three" has enough steps for a random choice, and
        // the second track of "two" is empty and logs an error whenever the event plays. "One" and
        // "Two" share a clip but differ in volume, and the scene "Quiet" has no music entry.
        Write("Settings/Extra.template", R"({"name": "Extra", "components": [{"type": "ZeluCore::GameExtraSettings",
            "audiolClipPaths": {"paths": [{"name": "long", "path": "Sounds/long"}, {"name": "short", "path": "Sounds/short"},
                                          {"name": "tune", "path": "Sounds/tune"}]},
            "audioEvents": {
                "three": {"simultaneousConfigs": [{"stepConfigs": [{"audioClipId": "short"}, {"audioClipId": "long"},
                                                                   {"audioClipId": "tune", "volume": 0.5}]}]},
                "two": {"simultaneousConfigs": [{"stepConfigs": [{"audioClipId": "short"}, {"audioClipId": "long"}]},
                                                {"stepConfigs": []}]}},
            "backgroundMusics": {"One": {"audioClip": "Sounds/tune"}, "Two": {"audioClip": "Sounds/tune", "volume": 0.3},
                                 "Three": {"audioClip": "Sounds/other"}}}]})");
        SetScenes({{"Start", std::string(R"({"objects": [)") + kServices + "]}"},
                   {"One", R"({"objects": []})"},
                   {"Two", R"({"objects": []})"},
                   {"Quiet", R"({"objects": []})"},
                   {"Three", R"({"objects": []})"}});
        scenes().Load("Start");
        world().Run(2);
        sounds = engine::activity::SoundStarted().Add([this](std::string_view clip) { started.emplace_back(clip); });
    }
    // The event outlives the fixture and the handler captures it, so the handler has to be
    // removed.
    ~Sound() override { engine::activity::SoundStarted().Remove(sounds); }

    SoundManager& manager() { return *SoundManager::instance; }
    std::vector<std::string> started;
    engine::Event<std::string_view>::Id sounds = 0;
};

TEST_F(Sound, OneShotsOverlapOnAChannelWhileANormalPlayReplacesItsClip) {
    manager().Play("long", 1, 1, 5);
    manager().Play("short", 1, 1, 5);
    // 30 frames are 0.5 s: past the end of "short" at 0.2 s, but before "long" ends at 1 s.
    world().Run(30);
    EXPECT_TRUE(manager().IsPlaying(5)) << "the long one still sounds after the short one ended";

    // The last argument turns off overlapping. "short" then takes the place of "long" on channel
    // 6, which falls silent after 0.2 s.
    manager().Play("long", 1, 1, 6, false, false, true);
    manager().Play("short", 1, 1, 6, false, false, true);
    world().Run(30);
    EXPECT_FALSE(manager().IsPlaying(6)) << "the short one replaced the long one";
    EXPECT_THAT(started, testing::ElementsAre("Sounds/long", "Sounds/short", "Sounds/long", "Sounds/short"));
}

// Every failed request logs its reason and gives back an empty or zero result, so callers needn't
// check names first.
TEST_F(Sound, UnknownNamesAreLoggedAndPlayNothing) {
    ExpectError("No AudioClip path found for clipName[nope]");
    manager().Play("nope");
    ExpectError("clipName is null or empty!");
    manager().Play("");
    ExpectError("No AudioClip path found for clipName[nope]");
    EXPECT_EQ(manager().GetSoundLength("nope"), 0);
    EXPECT_NEAR(manager().GetSoundLength("long"), 1.0, 0.01);
    ExpectError("The eventName [missing] was not found!");
    EXPECT_TRUE(manager().PlayEvent("missing").empty());
    ExpectError("configs list is empty for eventName [two]");
    // Of the event's two tracks only the one with steps gives a result.
    EXPECT_EQ(manager().PlayEvent("two").size(), 1U) << "the empty track plays nothing";
    // The one sound is the step of "two"; asking for a length starts nothing.
    EXPECT_TRUE(started.size() == 1);
}

// With three steps, independent draws would repeat about every third time, so 40 draws without a
// repeat can't reasonably be luck. With two steps the same rule leaves strict alternation.
TEST_F(Sound, RandomStepsNeverRepeatAndTwoStepsAlternate) {
    std::string last;
    for (int i = 0; i < 40; ++i) {
        const auto step = manager().PlayConfingEvent("three", 0, 1, 0, 0, true);
        ASSERT_TRUE(step);
        EXPECT_NE(step->audioClipId, last);
        last = step->audioClipId;
    }
    ExpectError("configs list is empty for eventName [two]");
    const auto first = manager().PlayEvent("two", 1, 0, 0, true)[0].audioClipId;
    for (int i = 1; i < 6; ++i) {
        // Announced again for each round, because each play of "two" logs its empty track once
        // more.
        ExpectError("configs list is empty for eventName [two]");
        // Even rounds bring the first clip back: i = 1 gives the other one, i = 2 the first again.
        EXPECT_EQ(manager().PlayEvent("two", 1, 0, 0, true)[0].audioClipId == first, i % 2 == 0);
    }
}

// Zero means "no override" and not silence: a step with volume 0.5 then plays at 0.5, while an
// override of 0.8 replaces whatever the step says.
TEST_F(Sound, AnOverrideAboveZeroReplacesTheStepsVolume) {
    for (int i = 0; i < 3; ++i) {
        const auto step = manager().PlayConfingEvent("three", 0, 3, 0.8F);
        const float expected = 0.8F;
        EXPECT_FLOAT_EQ(manager().AudioSources().at(3)->volume, expected) << step->audioClipId;
    }
    for (int i = 0; i < 3; ++i) {
        const auto step = manager().PlayConfingEvent("three", 0, 3, 0);
        EXPECT_FLOAT_EQ(manager().AudioSources().at(3)->volume, step->volume);
    }
}

TEST_F(Sound, MutingSparesExcludedChannelsAndSilentChannelsGoButTheFirst) {
    manager().Play("long", 1, 1, 2);
    manager().Play("long", 1, 1, SoundManager::kFrameworkChannel);
    manager().SetMute(true, std::vector<int>{SoundManager::kFrameworkChannel});
    // Nothing was played on channel 0 in this test, yet it exists and is muted with the others.
    EXPECT_TRUE(manager().AudioSources().at(0)->mute);
    EXPECT_TRUE(manager().AudioSources().at(2)->mute);
    EXPECT_FALSE(manager().AudioSources().at(SoundManager::kFrameworkChannel)->mute);

    manager().Play("short", 1, 1, 4);
    // After 30 frames "short" on channel 4 has ended, while "long" on channel 2 still runs. Being
    // muted doesn't count as not playing, so channel 2 survives the removal.
    world().Run(30);
    manager().RemoveNotPlayingAudioSources();
    EXPECT_EQ(manager().AudioSources().count(0), 1U) << "channel 0 stays, though silent";
    EXPECT_EQ(manager().AudioSources().count(4), 0U);
    EXPECT_EQ(manager().AudioSources().count(2), 1U);
}

TEST_F(Sound, AStoppedChannelForgetsItsClipAndADelayedPlayWaits) {
    manager().Play("long", 1, 1, 7, true);
    EXPECT_TRUE(manager().IsPlaying(7));
    manager().Stop(7);
    EXPECT_FALSE(manager().IsPlaying(7));
    EXPECT_EQ(manager().AudioSources().at(7)->clip, nullptr);

    manager().PlayDelayed("short", 0.5F);
    // The delay of 0.5 s is 30 frames: after 29 the list still holds just the "long" from above,
    // and after 31 the delayed clip has started.
    world().Run(29);
    EXPECT_EQ(started.size(), 1U);
    world().Run(2);
    EXPECT_EQ(started.back(), "Sounds/short");
}

TEST_F(Sound, MusicKeepsPlayingAcrossScenesWithTheSameClip) {
    // The reference is held across the loads below, which works because the music's object
    // survives them.
    engine::AudioSource& music = *BackgroundMusic::instance->audioSource();
    scenes().Load("One");
    world().Run(60);
    ASSERT_TRUE(music.isPlaying());
    EXPECT_THAT(started, testing::ElementsAre("Sounds/tune"));
    // "Two" asks for the clip that is already running, at volume 0.3. It is neither restarted nor
    // made quieter, so the volume stays at 1.
    scenes().Load("Two");
    world().Run(2);
    scenes().Load("Quiet");
    world().Run(2);
    EXPECT_THAT(started, testing::ElementsAre("Sounds/tune")) << "not restarted";
    EXPECT_FLOAT_EQ(music.volume, 1) << "the running music keeps its volume";
    scenes().Load("Three");
    world().Run(2);
    EXPECT_EQ(started.back(), "Sounds/other");
    // 300 frames are 5 s, well past the clip's 2 s, so it can still be playing only if it loops.
    world().Run(300);
    EXPECT_TRUE(music.isPlaying()) << "it loops, as its template says";
    world().SetPaused(true);
    EXPECT_FALSE(music.isPlaying()) << "held while the app is away";
    world().SetPaused(false);
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace
}  // namespace test
