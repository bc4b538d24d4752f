// Textures larger than the game can hold are refused from their header, before their pixels
// are decoded: PNG and DDS alike, through the decoder and through the OpenGL device.
#include "formats/DdsReader.h"
#include "formats/TextureLimits.h"
#include "platform/IRenderDevice.h"
#include "platform/disk/RegularFile.h"
#include "platform/sdl/ImageDecoder.h"
#include "platform/sdl/OffscreenRenderDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const std::string Fixtures = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/platform/";

long PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

struct ScratchPng {
    std::string path;
    ScratchPng(int width, int height) {
        path = (std::filesystem::temp_directory_path() /
                ("talve-limit-" + std::to_string(getpid()) + "-" + std::to_string(width) + "x" +
                 std::to_string(height) + ".png"))
                   .string();
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
        EXPECT_TRUE(ImageDecoder::WritePng(path, rgba.data(), width, height));
    }
    ~ScratchPng() { std::remove(path.c_str()); }
};

bool Decodes(const std::string& path, int maxSide = TextureLimits::MaxSide) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    bool ok = ImageDecoder::DecodeFile(path, rgba, w, h, maxSide);
    EXPECT_EQ(ok, !rgba.empty());
    return ok;
}

} // namespace

TEST(TextureLimit, ASideOver8192IsRefused) {
    struct Case {
        int width, height;
        bool decodes;
    };
    const Case cases[] = {{8192, 1, true}, {1, 8192, true}, {8193, 1, false}, {1, 8193, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ScratchPng png(c.width, c.height);
        EXPECT_EQ(Decodes(png.path), c.decodes);
    }
    // A smaller limit (the device's) is kept; a larger one is not.
    ScratchPng png(64, 8193);
    EXPECT_TRUE(Decodes(ScratchPng(64, 64).path, 64));
    EXPECT_FALSE(Decodes(ScratchPng(65, 64).path, 64));
    EXPECT_FALSE(Decodes(png.path, 16384));
}

// 55 KB that declare 16384 x 16384 pixels (1 GB decoded): refused at once, in little memory.
TEST(TextureLimit, AHugePngIsRefusedBeforeItIsDecoded) {
    long before = PeakResidentMb();
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Decodes(Fixtures + "png_16384_square.png"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_LT(PeakResidentMb() - before, 64);
}

TEST(TextureLimit, DdsKeepsTheSameLimit) {
    std::vector<std::uint8_t> bytes, rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadRegularFile(Fixtures + "dds_dxt1_8200_wide.dds", bytes));
    EXPECT_FALSE(DdsReader::Decode(bytes.data(), bytes.size(), rgba, w, h));
    EXPECT_FALSE(ImageDecoder::DecodeMemory(bytes.data(), bytes.size(), rgba, w, h));
    bytes[16] = 0x00; // width 8192 (little-endian 0x2000): the same blocks are enough
    bytes[17] = 0x20;
    ASSERT_TRUE(ImageDecoder::DecodeMemory(bytes.data(), bytes.size(), rgba, w, h));
    EXPECT_EQ(w, 8192);
    EXPECT_EQ(rgba[0], 255); // red
    EXPECT_FALSE(ImageDecoder::DecodeMemory(bytes.data(), bytes.size(), rgba, w, h, 4096));
}

// An empty data chunk before the one that holds the pixels is no damage.
TEST(TextureLimit, AnEmptyDataChunkBeforeThePixelsIsRead) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(ImageDecoder::DecodeFile(Fixtures + "png_empty_idat.png", rgba, w, h));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{255, 0, 0, 255}));
}

// The device makes no texture of a refused file (it draws as a missing texture) and keeps
// making the others.
TEST(TextureLimit, TheDeviceMakesNoTextureOfAHugeFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "OpenGL driver leaks at exit under the leak checker";
#endif
    std::unique_ptr<IRenderDevice> device(MakeOffscreenRenderDevice(64, 64));
    if (!device)
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    EXPECT_EQ(device->CreateTextureFromFile(Fixtures + "png_16384_square.png"), 0u);
    EXPECT_EQ(device->CreateTextureFromFile(ScratchPng(8193, 1).path), 0u);
    std::vector<std::uint8_t> wide(8193 * 4, 255);
    EXPECT_EQ(device->CreateTextureFromPixels(wide.data(), 8193, 1), 0u);
    TextureHandle fits = device->CreateTextureFromFile(ScratchPng(8192, 1).path);
    EXPECT_NE(fits, 0u);
    device->ReleaseTexture(fits);
}
