// Content paths as the data spells them (".\Folder\file") map onto the disk below the content
// root; a component that does not exist with its exact case matches case-insensitively.
#include "platform/disk/DiskFileSystem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class DiskFileSystemTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("talve-disk-fs-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* file : {"Textures/a.png", "animation/Pause/noise1.png", "Textures/Crate.PNG",
                                 "Audio/hit.wav", "Audio/HIT.wav", "Levels/Intro.level"}) {
            fs::create_directories((root / file).parent_path());
            std::ofstream(root / file) << "x";
        }
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(DiskFileSystemTest, ResolvesExactSpellingsFirstThenAnyCase) {
    struct Case {
        const char* gamePath;
        const char* onDisk; // relative to the content root
    };
    const Case cases[] = {
        {".\\Textures\\a.png", "Textures/a.png"},
        {".\\animation\\pause\\noise1.png", "animation/Pause/noise1.png"}, // folder case differs
        {".\\Textures\\crate.png", "Textures/Crate.PNG"},                  // file case differs
        {".\\TEXTURES\\CRATE.png", "Textures/Crate.PNG"},                  // both differ
        {".\\Audio\\HIT.wav", "Audio/HIT.wav"},                            // exact wins over a near twin
        {".\\Audio\\hit.wav", "Audio/hit.wav"},
        {"./Levels/Intro.level", "Levels/Intro.level"},
        {".\\Textures\\missing.png", "Textures/missing.png"}, // kept as spelled
        {".\\Nowhere\\x\\y.png", "Nowhere/x/y.png"},
    };
    DiskFileSystem files(root.string(), root.string());
    for (const Case& c : cases)
        EXPECT_EQ(fs::path(files.Resolve(c.gamePath)), root / c.onDisk) << c.gamePath;
}

TEST_F(DiskFileSystemTest, LastWriteTimeFindsAFileThroughADifferentCase) {
    DiskFileSystem files(root.string(), root.string());
    FileTime time;
    EXPECT_TRUE(files.LastWriteTime(".\\ANIMATION\\pause\\NOISE1.png", time));
    EXPECT_GE(time.year, 2000);
    EXPECT_FALSE(files.LastWriteTime(".\\animation\\pause\\noise9.png", time));
}

} // namespace
