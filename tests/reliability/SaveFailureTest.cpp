// Saves that cannot be written are told to the player, and games that share a saves folder
// never spoil each other's saves.
#include "SimRunner.h"
#include "platform/disk/DiskFileSystem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveFailure : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("talve-savefailure-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "content/Levels");
        fs::create_directories(root / "content/Objects");
        fs::create_directories(root / "saves");
        // Both checkpoints lie behind a player at x = 0: one is reached in each of the first frames.
        std::ofstream(root / "content/Levels/Run.level")
            << ".\\Levels\\Run.level\nEndCamera\n"
               "-1 0 5 5 0\n-2 0 6 6 0\nEndCheckpoints\nEndSaves\n"
               "Object .\\Objects\\Box.txt EndObject\nENDFILE\n";
        std::ofstream(root / "content/Objects/Box.txt") << "CompTransform 0 0 10 10 0 ENDFILE\n";
    }
    void TearDown() override { fs::remove_all(root); }

    // The dump of a run of the level, and what it wrote on stderr.
    std::string Run(long long frames, std::string& err) {
        SimOptions options;
        options.content = (root / "content").string();
        options.saves = (root / "saves").string();
        options.level = ".\\Levels\\Run.level";
        options.frames = frames;
        SimRunner runner(options);
        testing::internal::CaptureStderr();
        EXPECT_EQ(runner.Run(), 0);
        err = testing::internal::GetCapturedStderr();
        return runner.dump;
    }

    fs::path root;
};

TEST_F(SaveFailure, TheSimulatorsDumpShowsTheLineWhileItIsOnScreen) {
    std::ofstream(root / "saves/TalveSaves") << "a file where the saves folder should be";
    const std::string shown = "\"saveNotice\":\"Progress cannot be saved: Not a directory\"";
    std::string err;
    EXPECT_NE(Run(3, err).find(shown), std::string::npos);
    EXPECT_EQ(err, "TALVE: cannot write the save file " + (root / "saves/TalveSaves/Run.sav").string() +
                       ": Not a directory\n")
        << "both failed saves are told once";
    EXPECT_NE(Run(290, err).find(shown), std::string::npos) << "still shown after almost five seconds";
    EXPECT_NE(Run(320, err).find("\"saveNotice\":null"), std::string::npos) << "gone after five seconds";
}

TEST_F(SaveFailure, SavesThatSucceedShowNothing) {
    std::string err;
    std::string dump = Run(3, err);
    EXPECT_NE(dump.find("\"saveNotice\":null"), std::string::npos);
    EXPECT_NE(dump.find("\"saveFiles\":[\"Run.sav\"]"), std::string::npos) << dump.substr(0, 400);
    EXPECT_EQ(err, "");
}

// Two processes replace the same save over and over; with one temporary name for both, one
// process's rename took the other's file away and most runs lost a save.
TEST_F(SaveFailure, TwoGamesSavingIntoOneFolderNeverFailEachOther) {
    const fs::path folder = root / "saves";
    const std::string path = (folder / "Shared.sav").string();
    const int Saves = 150;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            DiskFileSystem files((root / "content").string(), folder.string());
            std::string text(8192, static_cast<char>('a' + w));
            int failures = 0;
            for (int i = 0; i < Saves; ++i)
                failures += !files.ReplaceFile(path, text);
            _exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    std::string final = ReadAll(path);
    EXPECT_TRUE(final == std::string(8192, 'a') || final == std::string(8192, 'b'))
        << "never mixed or partial";
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "Shared.sav") << "no temporary file is left";
}

} // namespace
