/*
 * Checks the sound decoder and the two duration readers against small fixture files of known
 * length, pitch and level. DecodeSoundFile fills a vector with interleaved samples, so with two
 * channels the frame count is half the vector's size. The failure tests write cut-off copies of
 * fixtures to the build directory and remove them at the end. Lengths are compared as seconds, or
 * as frames at the mixer's sample rate.
 */
#include "platform/headless/WavDuration.h"
#include "platform/mixing/MixingAudioDevice.h"
#include "platform/sdl/SoundDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {
const std::string AudioFixtures = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/audio/Audio/";
constexpr int Rate = MixingAudioDevice::SampleRate;
} // namespace

// The fixtures are 0.5 s of a 440 Hz sine at 1/8 of full scale, mono, 22050 Hz.
TEST(SoundDecoder, DecodesWavMp3AndWmaToStereoFloatAtTheMixRate) {
    // 0 means that no reference level is known yet; the WAV comes first in the list so that it
    // supplies the level for the other two.
    double wavLevel = 0;
    for (const char* file : {"tone.wav", "tone.mp3", "tone.wma"}) {
        SCOPED_TRACE(file);
        std::vector<float> samples;
        // The limit of ten seconds is far above the half second expected, so it cuts nothing off.
        ASSERT_TRUE(DecodeSoundFile(AudioFixtures + file, Rate, 2, samples, Rate * 10));
        ASSERT_EQ(samples.size() % 2, 0u);
        double seconds = static_cast<double>(samples.size() / 2) / Rate;
        EXPECT_NEAR(seconds, 0.5, 0.1); // compressed formats add a little padding
        float peak = 0;
        double sumLeft = 0, sumRight = 0;
        for (std::size_t i = 0; i < samples.size(); i += 2) {
            peak = std::max(peak, std::abs(samples[i]));
            sumLeft += std::abs(samples[i]);
            sumRight += std::abs(samples[i + 1]);
        }
        // Wide bounds around 0.125 that leave room for compression; the WAV gets a tighter check
        // below.
        EXPECT_GT(peak, 0.06f);
        EXPECT_LT(peak, 0.5f);
        EXPECT_NEAR(sumLeft, sumRight, 1e-3 * sumLeft); // mono reaches both channels
        // At its own level, and every format as loud as the WAV.
        double level = sumLeft / static_cast<double>(samples.size() / 2);
        if (wavLevel == 0) {
            EXPECT_NEAR(peak, 0.125f, 0.002f);
            wavLevel = level;
        }
        // The ratio in decibels: within 1 dB means between about 0.89 and 1.12 times the WAV's
        // level.
        EXPECT_NEAR(20 * std::log10(level / wavLevel), 0, 1);
        // A 440 Hz tone crosses zero about 880 times a second.
        int crossings = 0;
        // Compares the signs of neighbouring left samples, two apart in the vector. Half a second
        // of tone gives about 440 changes, and 440 / 0.5 = 880.
        for (std::size_t i = 2; i < samples.size(); i += 2)
            crossings += (samples[i - 2] < 0) != (samples[i] < 0);
        EXPECT_NEAR(crossings / seconds, 880, 90);
    }
}

TEST(SoundDecoder, ExactLengthOfAWav) {
    std::vector<float> samples;
    ASSERT_TRUE(DecodeSoundFile(AudioFixtures + "tone.wav", Rate, 2, samples, Rate * 10));
    EXPECT_EQ(samples.size() / 2, std::size_t(Rate / 2)); // 11025 frames at 22050 Hz
    EXPECT_NEAR(SoundFileDuration(AudioFixtures + "tone.wav"), 0.5, 0.001);
    EXPECT_NEAR(SoundFileDuration(AudioFixtures + "long.wav"), 1.0, 0.001);
}

TEST(SoundDecoder, KeepsAtMostMaxFrames) {
    std::vector<float> samples;
    ASSERT_TRUE(DecodeSoundFile(AudioFixtures + "long.wav", Rate, 2, samples, 1000));
    // 1000 frames of two channels are 2000 floats; the file itself lasts a full second.
    EXPECT_EQ(samples.size(), 2000u);
}

TEST(SoundDecoder, UnreadableFilesGiveNothing) {
    std::string truncated = std::string(TALVE_BINARY_DIR) + "/truncated_tone.mp3";
    {
        // The inner scope closes the input, and the temporary output stream closes at the end of
        // its statement, so the 40 bytes are on disk before decoding.
        std::ifstream in(AudioFixtures + "tone.mp3", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(truncated, std::ios::binary) << bytes.substr(0, 40);
    }
    // The third path is the fixture directory itself, which exists but is not a sound file.
    for (const std::string& path :
         {AudioFixtures + "broken.wav", AudioFixtures + "missing.wav", AudioFixtures, truncated}) {
        SCOPED_TRACE(path);
        // Filled beforehand, so an empty vector shows that a failed decode clears old samples.
        std::vector<float> samples{1, 2, 3};
        EXPECT_FALSE(DecodeSoundFile(path, Rate, 2, samples, Rate));
        EXPECT_TRUE(samples.empty());
        EXPECT_EQ(SoundFileDuration(path), 0);
    }
    std::remove(truncated.c_str());
}

TEST(WavDuration, ReadsTheHeaderAndStopsOnDamage) {
    EXPECT_NEAR(WavDuration(AudioFixtures + "tone.wav"), 0.5, 1e-6);
    EXPECT_NEAR(WavDuration(AudioFixtures + "short.wav"), 0.25, 1e-6);
    EXPECT_NEAR(WavDuration(AudioFixtures + "long.wav"), 1.0, 1e-6);
    EXPECT_EQ(WavDuration(AudioFixtures + "broken.wav"), 0);
    EXPECT_EQ(WavDuration(AudioFixtures + "missing.wav"), 0);
    EXPECT_EQ(WavDuration(AudioFixtures + "tone.mp3"), 0);

    std::ifstream in(AudioFixtures + "long.wav", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string path = std::string(TALVE_BINARY_DIR) + "/truncated_long.wav";
    struct Case {
        std::size_t keep;
        bool someLength;
    };
    // 8 and 30 bytes end before any sample data, so the length is 0. Half of the one-second file
    // leaves about 0.5 s, although its header was written for the whole.
    for (Case c : {Case{8, false}, Case{30, false}, Case{bytes.size() / 2, true}}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, c.keep);
        double seconds = WavDuration(path);
        if (c.someLength) {
            EXPECT_GT(seconds, 0.4);
            EXPECT_LT(seconds, 0.6); // only what the file still holds
        } else {
            EXPECT_EQ(seconds, 0) << c.keep;
        }
    }
    std::remove(path.c_str());
}
