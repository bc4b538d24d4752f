/*
 * Decodes small DDS fixtures to RGBA bytes and compares chosen texels with known colours, then
 * checks that damaged input is refused. Fixture reads a file from the source tree, the decoder
 * fills a buffer and its size, and At picks one texel out of that buffer. The parameterised test
 * runs once for each row of the format table. The remaining tests shorten good files or change
 * single header bytes and expect false.
 */
#include "formats/DdsReader.h"

#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Pixel = std::array<int, 4>;

// A file that cannot be opened gives an empty vector, not an error, so callers check for emptiness
// before they rely on the bytes.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/graphics/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Pixel At(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    // Rows are packed without padding, four bytes to a texel: in an image 4 wide, (2, 1) starts at
    // byte (1 * 4 + 2) * 4 = 24. There is no range check, so x and y must lie inside the image.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

struct DdsCase {
    const char* file;
    int width, height;
    // Only the texels listed here are compared; the others in the image are not looked at.
    std::vector<std::pair<std::array<int, 2>, Pixel>> probes; // (x, y) -> RGBA
};

class DdsDecode : public ::testing::TestWithParam<DdsCase> {};

TEST_P(DdsDecode, DecodesKnownTexels) {
    const DdsCase& c = GetParam();
    std::vector<std::uint8_t> file = Fixture(c.file);
    ASSERT_FALSE(file.empty()) << c.file;
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(DdsReader::Decode(file.data(), file.size(), rgba, w, h));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    // This has to be an ASSERT: At would index past the end of a buffer that is too short.
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(w) * h * 4);
    for (const auto& [xy, expected] : c.probes)
        EXPECT_EQ(At(rgba, w, xy[0], xy[1]), expected) << c.file << " at " << xy[0] << "," << xy[1];
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DdsDecode,
    ::testing::Values(
        // Channels taken by their masks from B G R A bytes.
        DdsCase{"rgba32.dds",
                2,
                2,
                {{{0, 0}, {255, 0, 0, 255}},
                 {{1, 0}, {0, 255, 0, 128}},
                 {{0, 1}, {0, 0, 255, 0}},
                 {{1, 1}, {10, 20, 30, 40}}}},
        // c0 > c1: red, blue, 2/3 red + 1/3 blue, 1/3 red + 2/3 blue.
        DdsCase{"dxt1.dds",
                4,
                4,
                {{{0, 0}, {255, 0, 0, 255}},
                 {{1, 0}, {0, 0, 255, 255}},
                 {{2, 0}, {170, 0, 85, 255}},
                 {{3, 0}, {85, 0, 170, 255}},
                 {{3, 3}, {255, 0, 0, 255}}}},
        // c0 <= c1: the midpoint and transparent black; a 2 x 2 image crops its block.
        DdsCase{"dxt1a.dds",
                2,
                2,
                {{{0, 0}, {0, 0, 0, 0}},
                 {{1, 0}, {127, 0, 127, 255}},
                 {{0, 1}, {0, 0, 255, 255}},
                 {{1, 1}, {255, 0, 0, 255}}}},
        // Explicit 4-bit alpha: 15 -> 255, 8 -> 136, 0 -> 0.
        DdsCase{"dxt3.dds",
                4,
                4,
                {{{0, 0}, {0, 255, 0, 255}}, {{1, 0}, {0, 255, 0, 136}}, {{2, 0}, {0, 255, 0, 0}}}},
        // a0 > a1: seven steps between them.
        DdsCase{"dxt5.dds",
                4,
                4,
                {{{0, 0}, {255, 255, 255, 255}},
                 {{1, 0}, {255, 255, 255, 0}},
                 {{2, 0}, {255, 255, 255, 218}},
                 {{3, 0}, {255, 255, 255, 36}}}},
        // a0 <= a1: five steps, then 0 and 255.
        DdsCase{
            "dxt5b.dds",
            4,
            4,
            {{{0, 0}, {255, 255, 255, 0}}, {{1, 0}, {255, 255, 255, 255}}, {{2, 0}, {255, 255, 255, 51}}}}));

TEST(DdsReader, EveryTruncationFailsCleanly) {
    for (const char* name : {"rgba32.dds", "dxt1.dds", "dxt3.dds", "dxt5.dds"}) {
        std::vector<std::uint8_t> file = Fixture(name);
        // Without this a missing fixture would run the inner loop zero times and pass.
        ASSERT_FALSE(file.empty());
        // The lengths run from 0 to one byte short of the whole file, so the loss of the last byte
        // alone must already fail.
        for (std::size_t n = 0; n < file.size(); ++n) {
            // Each cut is a buffer of its own with exactly n bytes, so a read past n leaves the
            // buffer instead of finding the rest of the file.
            std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
            std::vector<std::uint8_t> rgba;
            int w = -1, h = -1;
            EXPECT_FALSE(DdsReader::Decode(cut.data(), cut.size(), rgba, w, h)) << name << " cut at " << n;
        }
    }
}

TEST(DdsReader, RejectsLyingAndUnknownHeaders) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::vector<std::uint8_t> lying = Fixture("lying.dds");
    // An empty buffer is refused too, so a missing fixture would otherwise look like a pass.
    ASSERT_FALSE(lying.empty());
    EXPECT_FALSE(DdsReader::Decode(lying.data(), lying.size(), rgba, w, h));

    std::vector<std::uint8_t> file = Fixture("dxt1.dds");
    // Changes one byte in a fresh copy, so each bad header has a single fault and file itself
    // stays intact.
    auto patched = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> copy = file;
        copy[at] = value;
        return copy;
    };
    // Offsets count from the start of the file, with the 4-byte magic word before the header.
    // Numbers are little-endian, so byte 16 is the low byte of the width, and clearing it turns 4
    // into 0.
    for (auto bad : {patched(84, 'X'),  // unknown four-character code
                     patched(4, 100),   // header size not 124
                     patched(0, 'X'),   // not DDS at all
                     patched(16, 0)}) { // width 0
        EXPECT_FALSE(DdsReader::Decode(bad.data(), bad.size(), rgba, w, h));
    }
    EXPECT_FALSE(DdsReader::Decode(nullptr, 0, rgba, w, h));
}

} // namespace
