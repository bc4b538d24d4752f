// Every reader of a content file treats a folder, a device or a pipe as a missing file:
// nothing is read from it, nothing blocks and nothing is thrown.
#include "SimRunner.h"
#include "objects/TextSerializer.h"
#include "platform/disk/RegularFile.h"
#include "platform/headless/RecordingRenderDevice.h"
#include "platform/headless/WavDuration.h"
#include "platform/sdl/ImageDecoder.h"
#include "platform/sdl/SoundDecoder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Fixtures = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/reliability";

// A folder, a pipe nobody writes to, and two devices: one endless, one empty.
class NotAFile : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("talve-notafile-" + std::to_string(getpid()));
        fs::create_directories(root / "folder.png");
        fifo = (root / "pipe.wav").string();
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        paths = {(root / "folder.png").string(), fifo, "/dev/zero", "/dev/null"};
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    std::string fifo;
    std::vector<std::string> paths;
};

TEST_F(NotAFile, EveryReaderSeesNoFile) {
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::vector<std::uint8_t> bytes{1, 2, 3};
        EXPECT_FALSE(IsRegularFile(path));
        EXPECT_FALSE(ReadRegularFile(path, bytes));
        EXPECT_TRUE(bytes.empty());

        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_FALSE(ImageDecoder::DecodeFile(path, rgba, w, h));
        RecordingRenderDevice device;
        EXPECT_EQ(device.CreateTextureFromFile(path), 0u);

        std::vector<float> samples;
        EXPECT_FALSE(DecodeSoundFile(path, 8000, 1, samples, 8000));
        EXPECT_EQ(WavDuration(path), 0.0);

        TextSerializer reader;
        EXPECT_FALSE(reader.Open(path));
        std::string word = "kept";
        reader.ReadString(word);
        EXPECT_EQ(word, "kept");
    }
}

TEST_F(NotAFile, RegularFilesStillRead) {
    std::string path = (root / "words.txt").string();
    std::ofstream(path) << "alpha beta";
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadRegularFile(path, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "alpha beta");
    std::string empty = (root / "empty.txt").string();
    std::ofstream(empty).flush();
    EXPECT_TRUE(ReadRegularFile(empty, bytes));
    EXPECT_TRUE(bytes.empty());
    TextSerializer reader;
    ASSERT_TRUE(reader.Open(path));
    std::string word;
    reader.ReadString(word);
    EXPECT_EQ(word, "alpha");
}

// An object file cut short after "Sprite .\animation\pause\" names the animation folder as
// its texture; the level loads and runs with that sprite drawn untextured.
TEST(CutObjectFile, TexturePathNamingAFolderRunsTheLevel) {
    SimOptions o;
    o.content = Fixtures + "/cut_sprite";
    o.level = ".\\Levels\\Cut.level";
    o.frames = 3;
    SimRunner sim(o);
    ASSERT_EQ(sim.Run(), 0) << sim.error;
    EXPECT_EQ(sim.framesRun, 3);
    EXPECT_NE(sim.dump.find("\"Sprite\""), std::string::npos) << sim.dump;
}

// 34 bytes that are neither PNG nor DDS but read as a TGA of millions of pixels: refused at
// once instead of keeping the loader busy for minutes.
TEST(ImageBytes, OnlyPngAndDdsAreDecoded) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ImageDecoder::DecodeFile(Fixtures + "/texture_read_as_huge_tga.bin", rgba, w, h));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    const std::uint8_t bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40,  0,   0,   0, 1, 0,
                                0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,   0,   0,   0, 0, 0,
                                0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 255, 255, 255, 0};
    EXPECT_FALSE(ImageDecoder::DecodeMemory(bmp, sizeof bmp, rgba, w, h));
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(ReadRegularFile(std::string(TALVE_SOURCE_DIR) + "/content/Textures/rail.png", png));
    EXPECT_TRUE(ImageDecoder::DecodeMemory(png.data(), png.size(), rgba, w, h));
    EXPECT_EQ(rgba.size(), static_cast<size_t>(w) * h * 4);
}

// A PNG whose second data chunk declares 1.5 GB in a 1 KB file is refused before decoding;
// the chunks of real PNGs, and of a file cut at a chunk boundary, fit.
TEST(ImageBytes, PngChunksMustFitInTheFile) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadRegularFile(Fixtures + "/png_chunk_of_2gb.png", bytes));
    EXPECT_FALSE(ImageDecoder::PngChunksFit(bytes.data(), bytes.size()));
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_FALSE(ImageDecoder::DecodeMemory(bytes.data(), bytes.size(), rgba, w, h));

    ASSERT_TRUE(ReadRegularFile(std::string(TALVE_SOURCE_DIR) + "/content/Textures/rail.png", bytes));
    EXPECT_TRUE(ImageDecoder::PngChunksFit(bytes.data(), bytes.size()));
    EXPECT_TRUE(ImageDecoder::PngChunksFit(bytes.data(), 33));  // signature and header chunk only
    EXPECT_FALSE(ImageDecoder::PngChunksFit(bytes.data(), 40)); // cut inside the next chunk
    EXPECT_FALSE(ImageDecoder::PngChunksFit(bytes.data(), 5));
}

} // namespace
