// The real game started where it cannot play: it must say why (stderr and an "LM407" box) and
// end with status 1 instead of showing a black window forever.
#include "RealGame.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class StartupFailure : public testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::Installed())
            GTEST_SKIP() << "Xvfb is not installed";
        if (!xvfb.Running())
            GTEST_SKIP() << "Xvfb did not start";
        fs::create_directories(root);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    XvfbServer xvfb;
    fs::path root = fs::temp_directory_path() / ("talve-startup-" + std::to_string(getpid()));
    fs::path built = fs::path(TALVE_BINARY_DIR) / "talve";
};

TEST_F(StartupFailure, WithoutContentTheGameNamesTheFoldersItLookedForAndEnds) {
    fs::create_directories(root / "bin");
    fs::copy_file(built, root / "bin" / "talve");
    GameRun run = xvfb.Run(root / "bin" / "talve", {{"XDG_DATA_HOME", root.string()}}, 0ms, 20s);
    EXPECT_EQ(run.status, 1) << "stderr: " << run.errors;
    EXPECT_TRUE(run.sawMessageBox) << "no window titled LM407 was seen";
    EXPECT_NE(run.errors.find("LM407: "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find((root / "bin" / "content").string()), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find((root / "share" / "talve" / "content").string()), std::string::npos)
        << run.errors;
}

TEST_F(StartupFailure, AnOpenGlOlderThan33IsNamedAndTheGameEnds) {
    GameRun run =
        xvfb.Run(built, {{"XDG_DATA_HOME", root.string()}, {"MESA_GL_VERSION_OVERRIDE", "3.0"}}, 15s, 30s);
    EXPECT_EQ(run.status, 1) << "stderr: " << run.errors;
    EXPECT_TRUE(run.sawMessageBox) << "no window titled LM407 was seen";
    EXPECT_NE(run.errors.find("LM407: "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("OpenGL 3.0"), std::string::npos) << run.errors;
}

// The control: with its content and a good OpenGL the same binary plays until it is told to stop.
TEST_F(StartupFailure, WithContentAndOpenGl33TheGameRunsUntilStopped) {
    GameRun run = xvfb.Run(built, {{"XDG_DATA_HOME", root.string()}}, 1500ms, 30s);
    EXPECT_EQ(run.status, 0) << "stderr: " << run.errors;
    EXPECT_EQ(run.errors.find("LM407"), std::string::npos) << run.errors;
    EXPECT_FALSE(run.sawMessageBox);
    EXPECT_EQ(run.iconWidth, 64) << "the window carries the game's icon";
}

} // namespace
