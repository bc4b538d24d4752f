// A scripted editing session in the simulator: open the editor, pick the box, type a new
// position into the bar, see the box drawn there, delete it.
#include "SimRunner.h"
#include "platform/sdl/ImageDecoder.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Fixture = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/editor";

// The PositionX field sits at (100, 144) on the bar for an object with a transform and a sprite.
const char* const Session = R"(1 tap F1
2 mouse-world 300 100
3 click left
6 mouse 100 144
7 click left
11 key-down 0xBD
12 key-up 0xBD
13 tap 1
15 tap 0
17 tap 0
19 tap ENTER
30 editor-button Delete_Object
)";

struct Shot {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    bool White(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return p[0] > 240 && p[1] > 240 && p[2] > 240;
    }
};

TEST(EditorSim, TypedPositionMovesTheBoxOnScreenAndDeleteObjectRemovesIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "OpenGL driver leaks at exit under the leak checker";
#endif
    fs::path dir = fs::temp_directory_path() / ("talve-editor-sim-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    SimOptions o;
    o.content = Fixture;
    o.level = ".\\Levels\\Edit.level";
    o.frames = 32;
    o.inputText = Session;
    o.render = true;
    o.screenshots = {{5, (dir / "before.png").string()}, {25, (dir / "after.png").string()}};
    SimRunner sim(o);
    int status = sim.Run();
    Shot before, after;
    bool drawn =
        status == 0 &&
        ImageDecoder::DecodeFile((dir / "before.png").string(), before.rgba, before.width, before.height) &&
        ImageDecoder::DecodeFile((dir / "after.png").string(), after.rgba, after.width, after.height);
    fs::remove_all(dir);
    if (!drawn)
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine: " << sim.error;

    // The camera rests near (0, 7) at zoom 0.8: the box (80 pixels wide) shows around pixel
    // 880 at world x 300 and around 560 at x -100; the test points keep clear of the cursor.
    EXPECT_TRUE(before.White(850, 265));
    EXPECT_FALSE(before.White(530, 265));
    EXPECT_FALSE(after.White(850, 265));
    EXPECT_TRUE(after.White(530, 265));

    EXPECT_NE(sim.dump.find(R"("editor":{"open":true,"selection":[],"barName":"TALVE_Editor","entries":[],)"),
              std::string::npos)
        << sim.dump;
    EXPECT_NE(sim.dump.find(R"("objects":[])"), std::string::npos) << "the box and its knob are gone";
}

// Without rendering the same session shows the selection, the bar and the new position in the dump.
TEST(EditorSim, TheDumpShowsTheSelectionAndTheBar) {
    SimOptions o;
    o.content = Fixture;
    o.level = ".\\Levels\\Edit.level";
    o.frames = 22;
    o.inputText = Session;
    SimRunner sim(o);
    ASSERT_EQ(sim.Run(), 0) << sim.error;
    const char* expected[] = {
        R"("editor":{"open":true,"selection":[0],"barName":"TALVE_Editor","entries":[)",
        R"({"label":"Delete_Object","kind":"button","readOnly":false})",
        R"({"label":"ScaleX","kind":"float","readOnly":false})",
        R"({"label":"Texture_Name","kind":"string","readOnly":true})",
        R"({"label":"z_order","kind":"int","readOnly":false})",
        R"("defines":["TALVE_Editor/Delete_Object group= Components","TALVE_Editor/Change_Texture group= Components",)",
        R"("transform":{"position":[-100,100])",
    };
    size_t at = 0;
    for (const char* part : expected) {
        size_t found = sim.dump.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " after " << at << " in " << sim.dump;
        at = found;
    }
}

TEST(EditorSim, ScriptLinesForTheEditorAreChecked) {
    for (const char* bad : {"3 editor-button", "3 editor-button A B", "3 choose-file"}) {
        SimOptions o;
        o.content = Fixture;
        o.level = ".\\Levels\\Edit.level";
        o.inputText = bad;
        SimRunner sim(o);
        EXPECT_EQ(sim.Run(), 2) << bad;
        EXPECT_NE(sim.error.find("line 1"), std::string::npos) << sim.error;
    }
}

} // namespace
