/*
 * Encodes a short tone as WAV, Ogg and MP3 in memory and checks what Clip makes of the bytes,
 * either decoded at once or put off until wanted. The immediate path serves as the reference for
 * the later one, whose samples must be identical. Damaged bytes must give an empty clip and a
 * logged error on both paths, never part of a sound.
 */
#include "engine/audio/clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "support/log_guard.h"
#include "tone.h"

namespace engine::audio {
namespace {

struct Format {
    const char* name;
    int kind;
};
constexpr Format kFormats[] = {
    {"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
};

TEST(Clip, DecodesEachFormatFromMemory) {
    for (const Format& format : kFormats) {
        const std::string bytes = test::EncodeTone(format.kind, 0.5);
        ASSERT_FALSE(bytes.empty()) << format.name;
        const Clip clip = Clip::Decode(bytes, format.name);
        // Lossy formats work in blocks, so the decoded length can differ a little from the 0.5 s
        // that went in.
        EXPECT_NEAR(clip.Seconds(), 0.5, 0.03) << format.name;
        EXPECT_EQ(clip.channels(), 1);
        EXPECT_EQ(clip.sample_rate(), test::kToneRate);
        EXPECT_EQ(clip.name(), format.name);
        const auto samples = clip.samples();
        // Samples are 16-bit, with a top of 32767, so a peak over 10000 shows that a tone came out
        // and not silence.
        EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 10000) << format.name;
    }
}

TEST(Clip, GarbledOrTruncatedFileLogsItsNameAndGivesAnEmptyClip) {
    // Besides no bytes and plain noise, each format is cut in half and cut to 40 bytes, so both a
    // broken body and a broken header are tried.
    std::vector<std::pair<std::string, std::string>> cases = {{"nothing.ogg", ""},
                                                              {"noise.mp3", std::string(3000, '\x5a')}};
    for (const Format& format : kFormats) {
        const std::string bytes = test::EncodeTone(format.kind, 0.5);
        cases.emplace_back(std::string("half-") + format.name, bytes.substr(0, bytes.size() / 2));
        cases.emplace_back(std::string("head-") + format.name, bytes.substr(0, 40));
    }
    for (const auto& [name, bytes] : cases) {
        test::ExpectError("[" + name + "]");
        const Clip clip = Clip::Decode(bytes, name);
        EXPECT_TRUE(clip.empty()) << name;
        EXPECT_EQ(clip.Seconds(), 0) << name;
        test::ExpectError("[" + name + "]");
        const Clip later = Clip::DecodeLater(bytes, name);
        // Asking for the samples waits for the decoding, so emptiness is checked after it; before
        // that the failure need not be known.
        EXPECT_TRUE(later.samples().empty()) << name;
        EXPECT_TRUE(later.empty()) << name << ": empty once decoded";
    }
}

TEST(Clip, DecodedLaterGivesItsLengthAtOnceAndTheSamplesWhenReady) {
    for (const Format& format : kFormats) {
        const std::string bytes = test::EncodeTone(format.kind, 0.5);
        const Clip clip = Clip::DecodeLater(bytes, format.name);
        // Read before the samples are asked for, so the length has to come without waiting for
        // them.
        EXPECT_NEAR(clip.Seconds(), 0.5, 0.03) << format.name;
        EXPECT_EQ(clip.channels(), 1);
        EXPECT_EQ(clip.name(), format.name);
        const auto samples = clip.samples();
        EXPECT_TRUE(clip.ready());
        EXPECT_TRUE(std::ranges::equal(samples, Clip::Decode(bytes, format.name).samples())) << format.name;
    }
}

TEST(Clip, DecodedLaterWaitsUntilItIsWantedAndThenDecodesOnAWorker) {
    const std::string bytes = test::EncodeTone(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.5);
    const Clip clip = Clip::DecodeLater(bytes, "tone.ogg");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(clip.ready()) << "nothing asked for the samples yet";
    EXPECT_FALSE(clip.holds_samples());
    // The copy is gone when the lambda returns, yet its request must carry on: copies share one
    // decoding.
    [](const Clip copy) { copy.Prepare(); }(clip);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls ready instead of calling samples, which would wait for the decoding itself and hide
    // whether Prepare had started it. The deadline turns a stuck worker into a failure instead of
    // a hang.
    while (!clip.ready() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(clip.holds_samples()) << "a copy's decoding is every copy's";
    EXPECT_TRUE(std::ranges::equal(clip.samples(), Clip::Decode(bytes, "tone.ogg").samples()));
}

}  // namespace
}  // namespace engine::audio
