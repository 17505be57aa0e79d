/*
 * Plays clips through Source on two kinds of device and checks what is heard, how long it lasts
 * and when sample memory is let go. The loopback device mixes into a buffer, and its time moves by
 * the amount rendered, so sound can be measured without a card. The null device makes no sound and
 * keeps time from the clock values passed to Update, which allows nearly exact positions. Clips
 * that are still decoding are held back by a promise until the test lets them through, and
 * Source::StartReady then starts the sounds that wait for them.
 */
#include "engine/audio/source.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include "engine/audio/null/null_device.h"
#include "engine/audio/openal/openal_device.h"
#include "tone.h"

namespace engine::audio {
namespace {

constexpr std::size_t kChunk = 441;  // 10 ms at the tone's rate
constexpr double kChunkSeconds = 0.01;

// The largest distance from zero in either direction; an empty buffer gives 0, the same as
// silence.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

class LoopbackTest : public ::testing::Test {
protected:
    // The device is opened by the member initializer, before SetUp runs. A null one stops the test
    // here, ahead of its first use.
    void SetUp() override { ASSERT_TRUE(device) << "the mixer cannot run without a card"; }

    // Mixes until the source falls silent and gives the seconds that took, at most `limit`.
    double SecondsUntilQuiet(const Source& source, double limit = 3) {
        double seconds = 0;
        // Time is counted in 10 ms steps, which is why callers allow a few steps of error. The
        // limit ends the loop for a source that does not stop, such as a looping one.
        while (source.IsPlaying() && seconds < limit) {
            device->Render(kChunk);
            seconds += kChunkSeconds;
        }
        return seconds;
    }

    std::shared_ptr<openal::LoopbackDevice> device = openal::LoopbackDevice::Open(test::kToneRate);
};

TEST_F(LoopbackTest, MonoAndStereoAreHeardAndEndOnTime) {
    for (const int channels : {1, 2}) {
        Source source(device);
        source.SetClip(test::Tone(0.5, channels));
        EXPECT_DOUBLE_EQ(source.clip().Seconds(), 0.5);
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        // Five chunks use up 0.05 s of the half second, which leaves the 0.45 s expected below.
        EXPECT_GT(Peak(device->Render(kChunk * 5)), 0.2F) << channels;
        EXPECT_NEAR(source.Position(), 0.05, 0.015);
        EXPECT_NEAR(SecondsUntilQuiet(source), 0.45, 0.03) << channels;
        EXPECT_EQ(Peak(device->Render(kChunk)), 0);
    }
}

TEST_F(LoopbackTest, PitchChangesTheDuration) {
    for (const float pitch : {1.0F, 2.0F, 0.5F}) {
        Source source(device);
        source.SetClip(test::Tone(0.4));
        source.SetPitch(pitch);
        source.Play();
        // Pitch scales the speed of playback, so 0.4 s lasts 0.2 s at pitch 2 and 0.8 s at pitch
        // 0.5.
        EXPECT_NEAR(SecondsUntilQuiet(source), 0.4 / pitch, 0.03) << pitch;
    }
}

TEST_F(LoopbackTest, MuteGivesZerosAndUnmuteBringsTheSoundBack) {
    Source source(device);
    source.SetClip(test::Tone(1));
    source.SetMute(true);
    source.Play();
    // Started while muted, so the mute has to cover sounds that begin after it as well as the
    // clip.
    source.PlayOneShot(test::Tone(1));
    EXPECT_EQ(Peak(device->Render(kChunk * 5)), 0);
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(false);
    device->Render(kChunk);  // the mixer eases into the new gain
    EXPECT_GT(Peak(device->Render(kChunk)), 0.2F);
}

TEST_F(LoopbackTest, OneShotsOverlapOnOneSourceAndEndOnTheirOwn) {
    Source source(device);
    const Clip clip = test::Tone(0.3);
    source.PlayOneShot(clip, 0.5F);
    const float one = Peak(device->Render(kChunk * 2));
    source.PlayOneShot(clip, 0.5F);
    source.PlayOneShot(test::Tone(0.2));
    // Overlapping sounds add up: two at half volume and one at full must be clearly louder than
    // the first alone.
    EXPECT_GT(Peak(device->Render(kChunk * 2)), one * 1.5F);
    EXPECT_NEAR(SecondsUntilQuiet(source), 0.26, 0.03);  // the last one-shot started 0.02 s after the first
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Peak(device->Render(kChunk)), 0);
}

TEST_F(LoopbackTest, StopAndDestructionSilenceEverything) {
    auto source = std::make_unique<Source>(device);
    source->SetClip(test::Tone(0.2));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(test::Tone(1));
    // Thirty chunks are 0.3 s, beyond the 0.2 s of the clip.
    device->Render(kChunk * 30);
    EXPECT_TRUE(source->IsPlaying());  // the loop runs past its clip's end
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // This chunk goes unmeasured, as it may still hold the fade to silence; the one after it must
    // be all zeros.
    device->Render(kChunk);
    EXPECT_EQ(Peak(device->Render(kChunk)), 0);

    source->Play();
    EXPECT_GT(Peak(device->Render(kChunk)), 0.2F);
    // Destroying a source that is playing has to silence it too, since the device lives on and
    // would go on mixing it.
    source.reset();
    device->Render(kChunk);
    EXPECT_EQ(Peak(device->Render(kChunk)), 0);
}

TEST_F(LoopbackTest, PauseHoldsThePlaceAndResumeGoesOn) {
    Source source(device);
    source.SetClip(test::Tone(0.5));
    source.Play();
    device->Render(kChunk * 20);
    source.Pause();
    // The first chunk after the pause is left out for the same fade. The time rendered while
    // paused must not count, so the position stays at 0.2 s and 0.3 s remain after Resume.
    device->Render(kChunk);
    EXPECT_EQ(Peak(device->Render(kChunk * 10)), 0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Position(), 0.2, 0.02);
    source.Resume();
    EXPECT_NEAR(SecondsUntilQuiet(source), 0.3, 0.03);
}

// A clip from an Ogg file of a 0.5 s tone, its samples decoded.
Clip DecodedTone() {
    Clip clip = Clip::DecodeLater(test::EncodeTone(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.5), "tone.ogg");
    // Prepare starts the decoding on a worker and returns, and the loop waits for it. Callers can
    // thus rely on the samples being held when they get the clip.
    clip.Prepare();
    while (!clip.ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return clip;
}

TEST_F(LoopbackTest, AClipFromAFileLetsGoOfItsSamplesOnceTheMixerHasThem) {
    const Clip clip = DecodedTone();
    // A copy of its own, because the clip drops its samples further on and they are compared again
    // after a second decoding.
    const std::vector<std::int16_t> decoded(clip.samples().begin(), clip.samples().end());
    EXPECT_TRUE(clip.holds_samples());
    Source first(device);
    first.SetClip(clip);
    first.Play();
    EXPECT_GT(Peak(device->Render(kChunk * 5)), 0.2F);
    // Once the mixer has its own copy the clip's is spare. Replaying on the same device uses the
    // mixer's and must not bring the clip's back.
    EXPECT_FALSE(clip.holds_samples());
    first.Stop();
    first.Play();
    EXPECT_GT(Peak(device->Render(kChunk * 5)), 0.2F) << "the mixer's copy plays again";
    EXPECT_FALSE(clip.holds_samples());

    // Another mixer asks for them, and they are decoded again.
    const auto other = openal::LoopbackDevice::Open(test::kToneRate);
    Source second(other);
    second.SetClip(clip);
    second.Play();
    EXPECT_GT(Peak(other->Render(kChunk * 5)), 0.2F);
    EXPECT_TRUE(std::ranges::equal(clip.samples(), decoded));
    EXPECT_NEAR(clip.Seconds(), 0.5, 0.03) << "its length stays";

    const Clip made = test::Tone(0.5);
    Source third(device);
    third.SetClip(made);
    third.Play();
    EXPECT_TRUE(made.holds_samples()) << "samples handed in have nowhere to come back from";
}

TEST(NullDevice, LetsGoOfTheSamplesOfWhatItPlays) {
    const auto device = std::make_shared<null::NullDevice>();
    // The first update sets the origin of the clock, so the later values count from 0.
    device->Update(0);
    const Clip clip = DecodedTone();
    Source source(device);
    source.PlayOneShot(clip);
    // Nothing will read the samples here, but the clip's length still decides when the sound ends:
    // playing at 0.45, over by 0.55.
    EXPECT_FALSE(clip.holds_samples());
    device->Update(0.45);
    EXPECT_TRUE(source.IsPlaying()) << "for as long as the clip is";
    device->Update(0.55);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(NullDevice, KeepsTimeFromTheFramesItIsGiven) {
    const auto device = std::make_shared<null::NullDevice>();
    device->Update(100);  // the first frame time is only the origin
    Source source(device);
    source.SetClip(test::Tone(0.5));
    source.Play();
    device->Update(100.3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Position(), 0.3, 1e-9);
    // Started at 100 and 0.5 s long, the clip ends at 100.5, just before this update.
    device->Update(100.51);
    EXPECT_FALSE(source.IsPlaying());

    // The clip restarts at 100.51 with pitch 2. By 100.7 it has gone 0.19 * 2 = 0.38 s in, and the
    // time up to 105 is spent paused. The 0.12 s left take 0.06 s at this pitch, so 105.07 is past
    // the end.
    source.SetPitch(2);
    source.Play();
    device->Update(100.7);
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    device->Update(105);
    source.Resume();
    EXPECT_NEAR(source.Position(), 0.38, 1e-9);
    device->Update(105.07);
    EXPECT_FALSE(source.IsPlaying());

    source.SetPitch(1);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(test::Tone(0.1));
    // The one-shot of 0.1 s is long over, so it is the loop that still counts as playing.
    device->Update(106.27);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Position(), 0.2, 1e-6);  // 1.2 s into a 0.5 s loop
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(NullDevice, OneShotEndsOnItsOwn) {
    const auto device = std::make_shared<null::NullDevice>();
    device->Update(0);
    Source source(device);
    source.PlayOneShot(test::Tone(0.25));
    source.PlayOneShot(test::Tone(0.5));
    // The shorter one-shot has ended and the longer has not; the source counts as playing until
    // its last sound is over.
    device->Update(0.3);
    EXPECT_TRUE(source.IsPlaying());
    device->Update(0.6);
    EXPECT_FALSE(source.IsPlaying());
}

// A 0.5 s sound whose samples arrive, from a worker, when the test says so.
struct LateTone {
    std::promise<void> gate;
    Clip clip = Clip::Later("late", 1, test::kToneRate, test::kToneRate / 2,
                            BackgroundJob<std::shared_ptr<const Clip::Data>>([arrived = gate.get_future().share()] {
                                arrived.wait();
                                return std::make_shared<const Clip::Data>(Clip::Data{
                                    "late", 1, test::kToneRate, std::vector<std::int16_t>(test::kToneRate / 2)});
                            }));

    void Arrive() {
        gate.set_value();
        while (!clip.ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

TEST(NullDevice, AClipStillDecodingStartsOnceItsSamplesAreThere) {
    const auto device = std::make_shared<null::NullDevice>();
    device->Update(0);
    LateTone once;
    Source source(device);
    source.SetClip(once.clip);
    source.Play();
    // The samples are not there yet, so this must leave the sound waiting, and the time up to 0.3
    // does not move its position.
    Source::StartReady();
    device->Update(0.3);
    EXPECT_TRUE(source.IsPlaying()) << "waiting counts as playing";
    EXPECT_EQ(source.Position(), 0);
    once.Arrive();
    // The sound starts here, with the clock at 0.3. At 0.6 it is 0.3 s in, and it ends at 0.8,
    // just before the update to 0.81.
    Source::StartReady();
    device->Update(0.6);
    EXPECT_NEAR(source.Position(), 0.3, 1e-9) << "from its start, when ready";
    device->Update(0.81);
    EXPECT_FALSE(source.IsPlaying()) << "played once";

    LateTone looped;
    LateTone shot;
    source.SetClip(looped.clip);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(shot.clip);
    // Paused while both the loop and the one-shot still wait for samples. Their arrival must not
    // undo the pause, so the position is still 0 at time 5.
    source.Pause();
    looped.Arrive();
    shot.Arrive();
    Source::StartReady();
    device->Update(5);
    EXPECT_EQ(source.Position(), 0) << "paused before it was ready";
    source.Resume();
    // Resumed at 5, the loop has run 1.2 s, which is two rounds of 0.5 s and 0.2 s more.
    device->Update(6.2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Position(), 0.2, 1e-6) << "it loops";

    LateTone stopped;
    source.SetClip(stopped.clip);
    source.Play();
    source.PlayOneShot(stopped.clip);
    // Stop has to cancel starts that are still waiting, for the clip and the one-shot alike;
    // otherwise the arrival below would set off a sound that was already stopped.
    source.Stop();
    stopped.Arrive();
    Source::StartReady();
    device->Update(6.3);
    EXPECT_FALSE(source.IsPlaying()) << "stopped before it was ready";
}

TEST(OpenDefault, GivesADeviceThatPlaysEvenWithoutACard) {
    const auto device = OpenDefault();
    ASSERT_TRUE(device);
    Source source(device);
    // Silent samples, 0.1 s of them, so nothing is heard on a machine that has a card. No time is
    // passed on to the device here: the source must count as playing straight after Play,
    // whichever device was opened.
    source.SetClip(Clip::FromSamples(std::vector<std::int16_t>(4410), 1, test::kToneRate, "hush"));
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << device->name();
}

}  // namespace
}  // namespace engine::audio
