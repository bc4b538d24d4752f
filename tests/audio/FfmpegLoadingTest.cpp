// FFmpeg is opened only for the sounds that need it: decoding plain WAV files leaves it out of
// the process, an MP3 (or a WAV file our reader does not decode) brings it in.
#include "WavBytes.h"
#include "platform/sdl/FfmpegLibrary.h"
#include "platform/sdl/SoundDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <link.h>
#include <vector>

namespace {

const std::string AudioFixtures = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/audio/Audio/";

bool FfmpegInProcess() {
    auto visit = [](dl_phdr_info* info, std::size_t, void*) {
        return info->dlpi_name && std::strstr(info->dlpi_name, "libavformat") ? 1 : 0;
    };
    return dl_iterate_phdr(visit, nullptr) != 0;
}

// Each step's failure ends the child with its own code.
[[noreturn]] void WavThenMp3() {
    if (FfmpegInProcess())
        std::_Exit(1); // linked in
    std::vector<float> samples;
    if (!DecodeSoundFile(AudioFixtures + "tone.wav", 48000, 2, samples, 48000 * 10) ||
        SoundFileDuration(AudioFixtures + "long.wav") <= 0)
        std::_Exit(2);
    if (FfmpegInProcess())
        std::_Exit(3); // a WAV loaded it
    if (!DecodeSoundFile(AudioFixtures + "tone.mp3", 48000, 2, samples, 48000 * 10))
        std::_Exit(4);
    std::_Exit(FfmpegInProcess() ? 0 : 5);
}

} // namespace

TEST(FfmpegLoading, AWavLeavesFfmpegOutAndAnMp3BringsItIn) {
    // A fresh process: the test program started again, running only this test up to here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(WavThenMp3(), ::testing::ExitedWithCode(0), "");
}

// WAV files with compressed samples or more than two channels go through FFmpeg as before.
TEST(FfmpegLoading, WavFilesTheReaderLeavesAloneStillDecode) {
    std::string muLaw(800, '\xA5'); // 0.1 s of G.711 mu-law at 8000 Hz
    std::string threeChannels(3 * 2 * 800, '\x20');
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"mu-law", wav::File(7, 1, 8000, 8, muLaw)},
        {"three channels", wav::File(1, 3, 8000, 16, threeChannels)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wav::ScratchFile file("ffmpeg-wav", c.file);
        std::vector<float> samples;
        ASSERT_TRUE(DecodeSoundFile(file.path, 48000, 2, samples, 48000 * 10));
        EXPECT_NEAR(static_cast<double>(samples.size() / 2) / 48000, 0.1, 0.01);
        EXPECT_TRUE(FfmpegInProcess());
    }
}

// FFmpeg mixes mono and stereo as the WAV reader does: mono at full level on both sides, stereo
// to mono as the average (mu-law, which only FFmpeg decodes, at its own rate).
TEST(FfmpegLoading, ChannelsAreMixedAsForPlainWavFiles) {
    std::string stereo, mono;
    for (int i = 0; i < 400; ++i) {
        stereo += "\x9A\x3C";
        mono += "\x9A";
    }
    wav::ScratchFile stereoFile("mulaw-stereo", wav::File(7, 2, 8000, 8, stereo));
    wav::ScratchFile monoFile("mulaw-mono", wav::File(7, 1, 8000, 8, mono));
    std::vector<float> both, averaged, single, spread;
    ASSERT_TRUE(DecodeSoundFile(stereoFile.path, 8000, 2, both, 8000));
    ASSERT_TRUE(DecodeSoundFile(stereoFile.path, 8000, 1, averaged, 8000));
    ASSERT_TRUE(DecodeSoundFile(monoFile.path, 8000, 1, single, 8000));
    ASSERT_TRUE(DecodeSoundFile(monoFile.path, 8000, 2, spread, 8000));
    ASSERT_EQ(both.size(), 800u);
    ASSERT_EQ(averaged.size(), 400u);
    ASSERT_EQ(spread.size(), 800u);
    float left = both[400], right = both[401];
    EXPECT_NE(left, right);
    EXPECT_FLOAT_EQ(averaged[200], (left + right) / 2);
    EXPECT_FLOAT_EQ(single[200], left);
    EXPECT_FLOAT_EQ(spread[400], left);
    EXPECT_FLOAT_EQ(spread[401], left);
}

// Libraries that are missing or lack the functions leave the loader empty, and nothing crashes.
TEST(FfmpegLoading, MissingLibrariesOrFunctionsAreNotLoaded) {
    EXPECT_FALSE(FfmpegLibrary({"libtalve-absent.so.1", "libtalve-absent.so.1", "libtalve-absent.so.1",
                                "libtalve-absent.so.1"})
                     .Loaded());
    std::array<std::string, 4> sonames = FfmpegLibrary::Sonames();
    sonames[3] = "libtalve-absent.so.1";
    EXPECT_FALSE(FfmpegLibrary(sonames).Loaded());
    EXPECT_FALSE(FfmpegLibrary({"libm.so.6", "libm.so.6", "libm.so.6", "libm.so.6"}).Loaded());
    FfmpegLibrary real(FfmpegLibrary::Sonames());
    EXPECT_TRUE(real.Loaded());
    EXPECT_NE(FfmpegLibrary::Shared(), nullptr);
}
