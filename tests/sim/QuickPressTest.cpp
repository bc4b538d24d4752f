// Presses shorter than a frame: a key or button that goes down and up within one message pump
// (a touchpad's tap-to-click, xdotool, a fast finger) must act as a press.
#include "SimRunner.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Fixture(const char* name) {
    return std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/" + name;
}

std::string Simulate(const std::string& content, const char* level, long long frames,
                     const std::string& input, std::string* trace = nullptr) {
    SimOptions o;
    o.content = content;
    o.level = level;
    o.frames = frames;
    o.inputText = input;
    SimRunner sim(o);
    EXPECT_EQ(sim.Run(), 0) << sim.error;
    if (trace)
        for (const std::string& line : sim.trace)
            *trace += line + "\n";
    return sim.dump;
}

// The highest y the player reached, from the trace's playerPosition of every frame.
float HighestPlayerY(const std::string& trace) {
    float top = -1e9f;
    const std::string key = "\"playerPosition\":[";
    for (size_t at = trace.find(key); at != std::string::npos; at = trace.find(key, at + 1)) {
        size_t comma = trace.find(',', at);
        top = std::max(top, std::stof(trace.substr(comma + 1)));
    }
    return top;
}

TEST(QuickPress, AKeyDownAndUpInOneFrameJumps) {
    for (const char* key : {"W", "SPACE"}) {
        std::string trace;
        Simulate(Fixture("player"), ".\\Levels\\Intro.level", 120,
                 std::string("60 key-down ") + key + "\n60 key-up " + key + "\n", &trace);
        EXPECT_GT(HighestPlayerY(trace), 150) << key << ": the player never left the floor (y 100)";
    }
}

TEST(QuickPress, AClickInOneFrameGrowsTheBoxUnderTheCursor) {
    std::string dump = Simulate(Fixture("mass"), ".\\Levels\\Boxes.level", 150,
                                "2 mouse-world 0 0\n3 button-down left\n3 button-up left\n");
    size_t first = dump.find("{\"id\":0,");
    ASSERT_NE(first, std::string::npos) << dump;
    std::string box = dump.substr(first, dump.find("{\"id\":1,", first) - first);
    EXPECT_NE(box.find("\"stageIndex\":1,\"reachedStage\":1"), std::string::npos) << box;
    EXPECT_NE(box.find("\"scale\":[200,200]"), std::string::npos) << box;
}

// Escape pauses at frame 5; the exit button fills the bottom third of the 1280 x 720 window.
TEST(QuickPress, AClickInOneFrameOnExitLeavesTheLevel) {
    std::string dump = Simulate(Fixture("menus"), ".\\Levels\\Menu.level", 20,
                                "5 tap ESCAPE\n8 mouse 640 600\n12 button-down left\n12 button-up left\n");
    EXPECT_NE(dump.find("\"NextLevel\":1"), std::string::npos) << dump.substr(0, 600);
    EXPECT_NE(dump.find("\"paused\":false"), std::string::npos);
}

// The control: a click held for a frame does the same, and a press held for longer is still
// one press (no second trigger when it is let go).
TEST(QuickPress, ALongerPressStillCountsOnce) {
    std::string dump = Simulate(Fixture("menus"), ".\\Levels\\Menu.level", 30,
                                "5 tap ESCAPE\n8 mouse 640 600\n12 button-down left\n20 button-up left\n");
    EXPECT_NE(dump.find("\"NextLevel\":1"), std::string::npos) << dump.substr(0, 600);
}

} // namespace
