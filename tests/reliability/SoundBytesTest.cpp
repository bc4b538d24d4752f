// Sound files whose headers declare impossible formats are refused before decoding.
#include "platform/sdl/SoundDecoder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

const std::string Fixtures = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/reliability";

// A 132-byte WAV that declares 572,784,640 samples a second: resampling it to the device rate
// took seconds and gigabytes. It is refused at once, and a real sound still decodes.
TEST(SoundBytes, ImpossibleSampleRateIsRefusedAtOnce) {
    std::vector<float> samples;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(DecodeSoundFile(Fixtures + "/sound_rate_572mhz.wav", 44100, 2, samples, 44100 * 60));
    EXPECT_TRUE(samples.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(SoundFileDuration(Fixtures + "/sound_rate_572mhz.wav"), 0.0);

    ASSERT_TRUE(DecodeSoundFile(std::string(TALVE_SOURCE_DIR) + "/content/Audio/BoxGrow.wav", 44100, 2,
                                samples, 44100 * 60));
    EXPECT_GT(samples.size(), 100u);
}

// A WAV that declares 1 sample a second would resample each of its samples into a second of
// output: refused at once.
TEST(SoundBytes, OneHertzIsRefused) {
    std::vector<float> samples;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(DecodeSoundFile(Fixtures + "/sound_rate_1hz.wav", 44100, 2, samples, 44100 * 5));
    EXPECT_TRUE(samples.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

// MPEG audio whose frames switch channel count mid-stream: the frames unlike the first are
// skipped instead of crashing the resampler.
TEST(SoundBytes, FramesThatChangeFormatAreSkipped) {
    std::vector<float> samples;
    DecodeSoundFile(Fixtures + "/sound_mp1_changes_channels.mp1", 44100, 2, samples, 44100 * 5);
    EXPECT_EQ(samples.size() % 2, 0u);
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// WAV files whose tag chunk declares 2 GB: opening them must not allocate that much. The first
// (78 bytes, no data chunk) is refused by the WAV reader; the second holds mu-law samples and is
// decoded through FFmpeg, which reads the tag chunk after the data.
TEST(SoundBytes, TagChunkOfTwoGigabytesAllocatesNothingLikeIt) {
    long before = PeakResidentKb();
    std::vector<float> samples;
    DecodeSoundFile(Fixtures + "/sound_list_chunk_of_2gb.wav", 44100, 2, samples, 44100 * 5);
    EXPECT_TRUE(
        DecodeSoundFile(Fixtures + "/sound_mulaw_list_chunk_of_2gb.wav", 44100, 2, samples, 44100 * 5));
    EXPECT_LT(PeakResidentKb() - before, 256 * 1024);
    EXPECT_TRUE(DecodeSoundFile(std::string(TALVE_SOURCE_DIR) + "/content/Audio/BoxGrow.wav", 44100, 2,
                                samples, 44100 * 5));
}

} // namespace
