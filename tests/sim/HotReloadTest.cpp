// A texture rewritten on disk while the game runs in real time shows its new picture.
#include "SimRunner.h"
#include "platform/sdl/ImageDecoder.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Fills 16 pixels of 4 bytes, which is exactly the 4 by 4 picture passed to WritePng; the two
// sizes must change together.
bool SolidPng(const fs::path& path, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    return ImageDecoder::WritePng(path.string(), rgba.data(), 4, 4);
}

// Creates the parent folders first, because an ofstream does not. The temporary stream closes at
// the end of its statement, so the file is complete on return.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(HotReload, ATextureRewrittenWhileTheGameRunsShowsItsNewPicture) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "OpenGL driver leaks at exit under the leak checker";
#endif
    const fs::path root = fs::temp_directory_path() / ("talve-hot-reload-" + std::to_string(::getpid()));
    fs::remove_all(root);
    Write(root / "Levels" / "Wall.level", ".\\Levels\\Wall.level\nEndCamera\nEndCheckpoints\nEndSaves\n"
                                          "Object .\\Objects\\Wall.txt\nEndObject\nENDFILE\n");
    Write(root / "Objects" / "Wall.txt",
          "CompTransform 0 0 4000 4000 0\nSprite .\\Textures\\wall.png 0 0 0 0 0 1 1\nENDFILE\n");
    fs::create_directories(root / "Textures");
    const fs::path texture = root / "Textures" / "wall.png";
    ASSERT_TRUE(SolidPng(texture, 255, 0, 0));

    SimOptions o;
    o.content = root.string();
    o.level = ".\\Levels\\Wall.level";
    o.frames = 80;
    o.realtime = true;
    o.render = true;
    const std::string shot = (root / "shot.png").string();
    // Frame 75 lies well after the rewrite below but under the 80 frames asked for, because a shot
    // of a frame that is not run makes the run fail.
    o.screenshots.push_back({75, shot});
    SimRunner sim(o);
    int status = -1;
    std::thread game([&] { status = sim.Run(); });
    // Gives the game time to load the red picture, so that the blue one has to arrive by a reload.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const fs::path fresh = root / "Textures" / "wall.new.png";
    ASSERT_TRUE(SolidPng(fresh, 0, 0, 255));
    // The new picture is written under another name and then renamed over the old one, so the game
    // cannot read a half-written PNG.
    fs::rename(fresh, texture);
    // A later last-write second than the one the game read, however fast this runs.
    fs::last_write_time(texture, fs::last_write_time(texture) + std::chrono::seconds(5));
    game.join();
    // Comes before the status check so that a machine without OpenGL skips the test, while every
    // other error still fails it. status may be read only after the join above.
    if (status != 0 && sim.error.find("OpenGL") != std::string::npos)
        GTEST_SKIP() << sim.error;
    ASSERT_EQ(status, 0) << sim.error;

    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(ImageDecoder::DecodeFile(shot, pixels, width, height));
    // Offset of the middle pixel at 4 bytes each. For a 1280 by 720 picture it is (360 * 1280 +
    // 640) * 4 = 1845760.
    const size_t centre = (static_cast<size_t>(height / 2) * width + width / 2) * 4;
    // The first picture had red 255 and blue 0, so a run that kept it fails both checks.
    EXPECT_EQ(pixels[centre + 0], 0);
    EXPECT_EQ(pixels[centre + 2], 255);
    fs::remove_all(root);
}

} // namespace
