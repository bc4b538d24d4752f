// Plain WAV files are decoded by our own reader: exact samples in every sample format it knows,
// the chunk walk, and damaged files refused or read as far as they hold whole frames.
#include "WavBytes.h"
#include "formats/WavDecoder.h"
#include "platform/headless/WavDuration.h"
#include "platform/sdl/SoundDecoder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <sys/resource.h>
#include <vector>

namespace {

using wav::Chunk;
using wav::Le16;
using wav::Le32;

std::string S16(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += Le16(static_cast<std::uint16_t>(v));
    return s;
}

std::string S24(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += Le32(static_cast<std::uint32_t>(v)).substr(0, 3);
    return s;
}

std::string S32(std::initializer_list<std::int64_t> values) {
    std::string s;
    for (std::int64_t v : values)
        s += Le32(static_cast<std::uint32_t>(v));
    return s;
}

std::vector<float> Decode(const std::string& bytes, int rate, int channels, std::size_t maxFrames = 1 << 20) {
    wav::ScratchFile file(::testing::UnitTest::GetInstance()->current_test_info()->name(), bytes);
    std::vector<float> samples{9, 9};
    bool ok = DecodeSoundFile(file.path, rate, channels, samples, maxFrames);
    EXPECT_EQ(ok, !samples.empty());
    return samples;
}

constexpr int Rate = 48000;

} // namespace

TEST(WavReader, SameRateGivesTheSamplesExactly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::string file;
        std::vector<float> stereo; // the frames decoded for two output channels
    };
    const Case cases[] = {
        {"8-bit unsigned stereo",
         wav::File(1, 2, Rate, 8, std::string("\x00\x80\xFF\x40", 4)),
         {-1, 0, 127 / 128.0f, -0.5f}},
        {"16-bit stereo",
         wav::File(1, 2, Rate, 16, S16({-32768, 16384, 32767, -1})),
         {-1, 0.5f, 32767 / 32768.0f, -1 / 32768.0f}},
        {"24-bit mono",
         wav::File(1, 1, Rate, 24, S24({-8388608, 4194304, -1})),
         {-1, -1, 0.5f, 0.5f, -1 / 8388608.0f, -1 / 8388608.0f}},
        {"32-bit stereo",
         wav::File(1, 2, Rate, 32, S32({INT_MIN, 1 << 30, -1, 3})),
         {-1, 0.5f, -1 / 2147483648.0f, 3 / 2147483648.0f}},
        {"32-bit float stereo",
         wav::File(3, 2, Rate, 32,
                   wav::Float32(0.25f) + wav::Float32(-0.75f) + wav::Float32(1.5f) + wav::Float32(nan)),
         {0.25f, -0.75f, 1.5f, 0}},
        {"64-bit float mono",
         wav::File(3, 1, Rate, 64, wav::Float64(0.125) + wav::Float64(-2.5)),
         {0.125f, 0.125f, -2.5f, -2.5f}},
        {"extensible 16-bit stereo",
         wav::Riff(Chunk("fmt ", wav::Extensible(1, 2, Rate, 16)) + Chunk("data", S16({100, -200}))),
         {100 / 32768.0f, -200 / 32768.0f}},
        {"extensible float mono",
         wav::Riff(Chunk("fmt ", wav::Extensible(3, 1, Rate, 32)) + Chunk("data", wav::Float32(-0.5f))),
         {-0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.file, Rate, 2), c.stereo);
    }
    // Stereo to mono is the average of the two channels; mono stays itself.
    EXPECT_EQ(Decode(wav::File(1, 2, Rate, 16, S16({16384, -8192, 2, 4})), Rate, 1),
              (std::vector<float>{0.125f, 3 / 32768.0f}));
    EXPECT_EQ(Decode(wav::File(1, 1, Rate, 16, S16({-16384, 8})), Rate, 1),
              (std::vector<float>{-0.5f, 8 / 32768.0f}));
}

// Chunks the reader does not know are skipped wherever they stand, odd sizes with their pad byte;
// the data chunk is the first one after the format.
TEST(WavReader, WalksPastUnknownAndOddSizedChunks) {
    std::string samples = S16({1000, -1000, 2000});
    std::string file = wav::Riff(Chunk("LIST", "odd") + Chunk("fmt ", wav::Format(1, 1, Rate, 16)) +
                                 Chunk("junk", "12345") + Chunk("data", samples) + Chunk("LIST", "after"));
    EXPECT_EQ(Decode(file, Rate, 2),
              (std::vector<float>{1000 / 32768.0f, 1000 / 32768.0f, -1000 / 32768.0f, -1000 / 32768.0f,
                                  2000 / 32768.0f, 2000 / 32768.0f}));
    wav::ScratchFile scratch("walk", file);
    EXPECT_DOUBLE_EQ(WavDuration(scratch.path), 6.0 / (Rate * 2));
}

// Damaged files are refused at once or give the whole frames they still hold; none is handed on
// to another decoder or read beyond its end.
TEST(WavReader, DamagedFilesAreRefusedOrGiveWhatTheyHold) {
    std::string frames(200, '\0'); // 100 frames of 16-bit mono
    for (std::size_t i = 0; i < frames.size(); i += 2)
        frames[i + 1] = static_cast<char>(i % 64);
    std::string format = Chunk("fmt ", wav::Format(1, 1, Rate, 16));
    std::string good = wav::Riff(format + Chunk("data", frames));
    const std::size_t dataStart = good.size() - frames.size();
    auto withFormat = [&](const std::string& body) {
        return wav::Riff(Chunk("fmt ", body) + Chunk("data", frames));
    };
    struct Case {
        const char* name;
        std::string file;
        std::size_t frames; // 0: refused
    };
    const Case cases[] = {
        {"only RIFF", good.substr(0, 4), 0},
        {"cut in the RIFF header", good.substr(0, 8), 0},
        {"cut in the format chunk", good.substr(0, 30), 0},
        {"cut after the data chunk header", good.substr(0, dataStart), 0},
        {"cut in the data", good.substr(0, dataStart + 2 * 37 + 1), 37},
        {"zero channels", withFormat(wav::Format(1, 0, Rate, 16, 2)), 0},
        {"65 channels", withFormat(wav::Format(1, 65, Rate, 16)), 0},
        {"block align 0", withFormat(wav::Format(1, 1, Rate, 16, 0)), 0},
        {"block align not matching the samples", withFormat(wav::Format(1, 1, Rate, 16, 3)), 0},
        {"rate 999 Hz", withFormat(wav::Format(1, 1, 999, 16)), 0},
        {"rate 768001 Hz", withFormat(wav::Format(1, 1, 768001, 16)), 0},
        {"format chunk of 14 bytes", withFormat(wav::Format(1, 1, Rate, 16).substr(0, 14)), 0},
        {"data before the format", wav::Riff(Chunk("data", frames) + format), 0},
        {"no data chunk", wav::Riff(format + Chunk("LIST", frames)), 0},
        {"data declares 4 GB", wav::Riff(format + Chunk("data", frames, 0xFFFFFFFF)), 100},
        {"a chunk declares 2 GB", wav::Riff(Chunk("LIST", "x", 0x7FFFFFF0) + format + Chunk("data", frames)),
         0},
        {"a chunk declares 4 GB - 1",
         wav::Riff(format + Chunk("LIST", "x", 0xFFFFFFFF) + Chunk("data", frames)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> same = Decode(c.file, Rate, 2);
        EXPECT_EQ(same.size(), c.frames * 2);
        if (c.frames > 0) {
            EXPECT_EQ(same[2 * (c.frames - 1)], static_cast<float>(((c.frames - 1) * 2) % 64 * 256) / 32768);
        }
        // Resampled, the same frames give the usual length.
        std::vector<float> resampled = Decode(c.file, 44100, 2);
        EXPECT_EQ(resampled.size(), (c.frames * 44100 + Rate - 1) / Rate * 2);
        wav::ScratchFile scratch("damaged", c.file);
        EXPECT_EQ(SoundFileDuration(scratch.path) > 0, c.frames > 0);
        WavDuration(scratch.path);
    }
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A data chunk that declares 4 GB in a file of 2 KB: nothing is allocated for what is not there.
TEST(WavReader, DeclaredSizesAreCheckedAgainstTheFile) {
    std::string frames(2000, '\x10');
    std::string file =
        wav::Riff(Chunk("fmt ", wav::Format(1, 2, 22050, 16)) + Chunk("data", frames, 0xFFFFFFFF));
    long before = PeakResidentKb();
    std::vector<float> samples = Decode(file, Rate, 2, std::size_t(Rate) * 3600);
    EXPECT_LT(PeakResidentKb() - before, 32 * 1024);
    EXPECT_EQ(samples.size() / 2, (500u * Rate + 22049) / 22050);
}

// maxFrames keeps the first frames of the full decode, resampled or not.
TEST(WavReader, MaxFramesKeepsTheStartOfTheSound) {
    std::string frames;
    for (int i = 0; i < 22050; ++i)
        frames += Le16(static_cast<std::uint16_t>(static_cast<int>(std::lround(8000 * std::sin(i * 0.07)))));
    for (int rate : {22050, Rate}) {
        SCOPED_TRACE(rate);
        std::string file = wav::File(1, 1, 22050, 16, frames);
        std::vector<float> whole = Decode(file, rate, 2);
        std::vector<float> start = Decode(file, rate, 2, 1000);
        ASSERT_EQ(start.size(), 2000u);
        EXPECT_TRUE(std::equal(start.begin(), start.end(), whole.begin()));
    }
}

namespace {
const std::string HostileFixtures = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/platform/";
} // namespace

// Many tools leave out the pad byte after a chunk of odd size: the chunk that follows is still
// found, in the middle of the file and at its end.
TEST(WavReader, OddChunksWithoutTheirPadByteAreRead) {
    struct Case {
        const char* file;
        std::size_t frames;
        float first; // the first sample
    };
    const Case cases[] = {
        {"wav_odd_chunk_without_pad.wav", 1000, -10000 / 32768.0f},
        {"wav_odd_data_at_end.wav", 101, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<float> samples;
        ASSERT_TRUE(DecodeSoundFile(HostileFixtures + c.file, 22050, 1, samples, 1 << 20));
        EXPECT_EQ(samples.size(), c.frames);
        EXPECT_EQ(samples[0], c.first);
        EXPECT_DOUBLE_EQ(WavDuration(HostileFixtures + c.file), static_cast<double>(c.frames) / 22050.0);
    }
    // Without its pad and with no chunk after it, an odd chunk does not hide a missing data chunk.
    std::string noData = wav::Riff(Chunk("fmt ", wav::Format(1, 1, Rate, 16)) + "LIST" + Le32(3) + "abc");
    EXPECT_TRUE(Decode(noData, Rate, 1).empty());
}

// The length the headless device gives a sound is the length the decoder plays: the same file
// read by one reader, whatever its header declares besides.
TEST(WavReader, TheLengthIsTheDecodedLength) {
    struct Case {
        const char* file;
        double seconds; // 0: the WAV decoder does not play it
    };
    const Case cases[] = {
        {"wav_two_format_chunks.wav", 1280 / 22050.0},
        {"wav_64_channels.wav", 0},
        {"wav_odd_chunk_without_pad.wav", 1000 / 22050.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = HostileFixtures + c.file;
        std::vector<float> samples;
        WavDecoder::Result decoded = WavDecoder::Decode(path, 22050, 1, 1 << 20, samples);
        EXPECT_EQ(decoded == WavDecoder::Result::Decoded, c.seconds > 0);
        EXPECT_DOUBLE_EQ(static_cast<double>(samples.size()) / 22050.0, c.seconds);
        EXPECT_DOUBLE_EQ(WavDuration(path), c.seconds);
    }
}
