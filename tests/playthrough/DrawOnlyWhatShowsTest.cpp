// The device leaves out what later opaque draws hide and draws large layers through their runs of
// transparent, opaque and mixed texels. The picture must not change by a single bit: frames of
// every level's playthrough, drawn so and drawn with every quad whole, are the same files.
#include "PlaythroughRun.h"
#include "SimRunner.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Level {
    const char* path;
    const char* script;
};

class DrawOnlyWhatShows : public ::testing::TestWithParam<Level> {};

// Draws the first frames of the playthrough and saves three of them; false when no OpenGL.
bool Draw(const Level& level, const fs::path& folder, bool whole, std::string& error) {
    if (whole)
        setenv("TALVE_DRAW_HIDDEN", "1", 1);
    else
        unsetenv("TALVE_DRAW_HIDDEN");
    fs::create_directories(folder / "saves");
    SimOptions o;
    o.content = playthrough::Content;
    o.level = level.path;
    o.inputFile = playthrough::ScriptPath(level.script);
    o.frames = 360;
    o.render = true;
    o.saves = (folder / "saves").string();
    for (long long frame : {90, 200, 359})
        o.screenshots.push_back({frame, (folder / (std::to_string(frame) + ".png")).string()});
    SimRunner sim(o);
    int status = sim.Run();
    unsetenv("TALVE_DRAW_HIDDEN");
    error = sim.error;
    return status == 0;
}

TEST_P(DrawOnlyWhatShows, GivesTheSamePictureAsDrawingEveryQuadWhole) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "OpenGL driver leaks at exit under the leak checker";
#endif
    const fs::path root = fs::temp_directory_path() / ("talve-draw-" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::string error;
    if (!Draw(GetParam(), root / "cut", false, error)) {
        if (error.find("OpenGL") != std::string::npos)
            GTEST_SKIP() << error;
        FAIL() << error;
    }
    ASSERT_TRUE(Draw(GetParam(), root / "whole", true, error)) << error;
    for (const char* shot : {"90.png", "200.png", "359.png"}) {
        std::string cut = playthrough::ReadText((root / "cut" / shot).string());
        std::string whole = playthrough::ReadText((root / "whole" / shot).string());
        ASSERT_FALSE(whole.empty()) << shot;
        EXPECT_TRUE(cut == whole) << "frame " << shot << " differs";
    }
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, DrawOnlyWhatShows,
    ::testing::Values(Level{".\\Levels\\Intro.level", "intro.script"},
                      Level{".\\Levels\\Babyroom.level", "babyroom.script"},
                      Level{".\\Levels\\Circus.level", "circus.script"},
                      Level{".\\Levels\\Forest.level", "forest.script"},
                      Level{".\\Levels\\End.level", "end.script"}),
    [](const ::testing::TestParamInfo<Level>& testInfo) {
        return std::string(testInfo.param.script).substr(0, std::string(testInfo.param.script).find('.'));
    });

} // namespace
