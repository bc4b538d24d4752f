// The installed layout: what `cmake --install` puts below a prefix, checked as a desktop and a
// software centre read it, and the installed game started from there.
#include "RealGame.h"
#include "support/PrivateXServer.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The base name shared by the desktop entry, the metainfo file and the icons; the desktop entry
// and the metainfo also refer to it in their text.
const std::string AppId = "io.github.talve.talve";

std::string Read(const fs::path& file) {
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed search in the caller.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Width and height from a PNG's header, or 0 x 0 when it is not a PNG.
void PngSize(const fs::path& file, int& width, int& height) {
    std::string bytes = Read(file);
    width = height = 0;
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20. The compare starts at 1 because the signature's first
    // byte is not a letter.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return;
    // PNG numbers are big-endian: the bytes 0, 0, 1, 0 give 256. The cast to unsigned char keeps a
    // byte above 127 from being sign-extended and spoiling the higher bits.
    auto word = [&](size_t at) {
        std::uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<int>(v);
    };
    width = word(16);
    height = word(20);
}

// A value of the build's CMake cache ("" when it is not there).
std::string CacheValue(const std::string& name) {
    std::ifstream cache(fs::path(TALVE_BINARY_DIR) / "CMakeCache.txt");
    std::string line;
    while (std::getline(cache, line)) // NAME:TYPE=VALUE
        if (line.rfind(name + ":", 0) == 0 && line.find('=') != std::string::npos)
            return line.substr(line.find('=') + 1);
    return "";
}

using xtest::OnPath;

// Installs the build once for the whole suite into a folder of its own, which the tests then share
// and only inspect or run from.
class Installed : public testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix = new fs::path(fs::temp_directory_path() / ("talve-install-" + std::to_string(getpid())));
        // The quotes keep paths with spaces in one piece for the shell.
        std::string command = "cmake --install '" + std::string(TALVE_BINARY_DIR) + "' --prefix '" +
                              prefix->string() + "' >/dev/null";
        // Only stored here; SetUp checks it before each test, so a failed install fails every test
        // with the same message instead of with misleading missing files.
        installStatus = std::system(command.c_str());
    }
    static void TearDownTestSuite() {
        // With an error code remove_all reports a failure without throwing, so the delete below
        // still runs.
        std::error_code ec;
        fs::remove_all(*prefix, ec);
        delete prefix;
    }
    void SetUp() override { ASSERT_EQ(installStatus, 0) << "cmake --install failed"; }

    static fs::path* prefix;
    static int installStatus;
};

fs::path* Installed::prefix = nullptr;
int Installed::installStatus = -1;

TEST_F(Installed, TheGameItsContentAndItsDesktopEntryAreInPlace) {
    const fs::path& p = *prefix;
    EXPECT_TRUE(fs::is_regular_file(p / "bin" / "talve"));
    EXPECT_EQ(access((p / "bin" / "talve").c_str(), X_OK), 0) << "the game is not executable";
    EXPECT_TRUE(fs::is_regular_file(p / "share" / "talve" / "content" / "Levels" / "Halvane.level"));
    EXPECT_TRUE(fs::is_directory(p / "share" / "talve" / "content" / "Textures"));

    std::string desktop = Read(p / "share" / "applications" / (AppId + ".desktop"));
    // The line breaks on both sides make this match a whole line: an Exec line with arguments
    // after the name would fail.
    EXPECT_NE(desktop.find("\nExec=talve\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=" + AppId + "\n"), std::string::npos) << desktop;
    std::string metainfo = Read(p / "share" / "metainfo" / (AppId + ".metainfo.xml"));
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + AppId + ".desktop</launchable>"),
              std::string::npos);
    // CMake templates mark the values to fill in as @NAME@, so an at sign left in the text means
    // one was not replaced.
    EXPECT_EQ(metainfo.find('@'), std::string::npos) << "a placeholder was left unfilled";
}

// The metainfo names the home page and the screenshots below it only when the build was given a
// home page; otherwise it names no address at all.
TEST_F(Installed, TheMetainfoNamesAnAddressOnlyWhenTheBuildHasOne) {
    std::string metainfo = Read(*prefix / "share" / "metainfo" / (AppId + ".metainfo.xml"));
    // Also empty when the cache has no such entry, which is then treated as a build without a home
    // page.
    std::string homepage = CacheValue("TALVE_HOMEPAGE");
    if (homepage.empty()) {
        EXPECT_EQ(metainfo.find("<url"), std::string::npos) << metainfo;
        EXPECT_EQ(metainfo.find("<screenshot"), std::string::npos) << metainfo;
        // Catches an address in any other element, beyond the two kinds searched for above.
        EXPECT_EQ(metainfo.find("://"), std::string::npos) << metainfo;
        return;
    }
    EXPECT_NE(metainfo.find("<url type=\"homepage\">" + homepage + "</url>"), std::string::npos);
    for (const char* shot : {"intro.png", "babyroom.png", "circus.png", "forest.png", "end.png"})
        EXPECT_NE(metainfo.find(std::string("/docs/screenshots/") + shot + "</image>"), std::string::npos)
            << shot;
}

TEST_F(Installed, TheIconComesInEveryHicolorSizeAtThatSize) {
    // The folder name promises a size, but the PNG's own header decides. A missing or broken file
    // gives 0 x 0 and fails too.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        int w = 0, h = 0;
        PngSize(*prefix / "share" / "icons" / "hicolor" / folder / "apps" / (AppId + ".png"), w, h);
        EXPECT_EQ(w, size) << folder;
        EXPECT_EQ(h, size) << folder;
    }
}

TEST_F(Installed, TheDesktopFileAndTheMetainfoPassTheirValidators) {
    if (!OnPath("desktop-file-validate") || !OnPath("appstreamcli"))
        GTEST_SKIP() << "desktop-file-utils or appstream is not installed";
    fs::path desktop = *prefix / "share" / "applications" / (AppId + ".desktop");
    fs::path metainfo = *prefix / "share" / "metainfo" / (AppId + ".metainfo.xml");
    EXPECT_EQ(std::system(("desktop-file-validate '" + desktop.string() + "'").c_str()), 0);
    // With --no-net the validator does not try to reach the addresses in the file, so the result
    // does not depend on a connection.
    EXPECT_EQ(std::system(("appstreamcli validate --no-net '" + metainfo.string() + "' >/dev/null").c_str()),
              0);
}

// Nothing beside the installed executable: it must find ../share/talve/content and play.
TEST_F(Installed, TheInstalledGameFindsItsContentAndRuns) {
    if (!XvfbServer::Installed())
        GTEST_SKIP() << "Xvfb is not installed";
    XvfbServer xvfb;
    if (!xvfb.Running())
        GTEST_SKIP() << "Xvfb did not start";
    // Content beside the executable would be found first, and the run would then say nothing about
    // the share folder.
    ASSERT_FALSE(fs::exists(*prefix / "bin" / "content"));
    // XDG_DATA_HOME is the base folder for a user's data; pointing it at the prefix keeps the run
    // away from the real one, and the teardown removes the prefix.
    GameRun run = xvfb.Run(*prefix / "bin" / "talve", {{"XDG_DATA_HOME", prefix->string()}}, 1500ms, 30s);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors.find("LM407"), std::string::npos) << run.errors;
}

} // namespace
