/*
 * Runs the simulator in this process on the engine fixture and checks what a run leaves behind:
 * the final dump, the per-frame trace and the returned status. Each test fills a SimOptions, hands
 * it to a SimRunner, calls Run once and only then reads the runner's fields. Keyboard and mouse
 * input comes from script text held in the options, so no script file is needed. Much of the JSON
 * is compared as literal text, so a change of field order or number format fails here.
 */
#include "SimRunner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string Fixture = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/engine";

// The keys of the dump's top level, in order.
TEST(SimRunner, DumpHasEveryGlobalFieldInOrder) {
    SimOptions o;
    o.content = Fixture;
    o.frames = 2;
    SimRunner sim(o);
    ASSERT_EQ(sim.Run(), 0) << sim.error;
    EXPECT_EQ(sim.framesRun, 2);
    const char* keys[] = {"\"frame\":2",
                          "\"level\":",
                          "\"requestedLevel\":",
                          "\"nextLevel\":",
                          "\"flags\":{\"paused\":false,\"cutscene\":false,\"quit\":false,\"nextLevelArmed\":",
                          "\"splashTimer\":",
                          "\"playerPosition\":[",
                          "\"respawnPoint\":[",
                          "\"camera\":{\"position\":[",
                          "\"targetMode\":",
                          "\"target\":",
                          "\"checkpoints\":[",
                          "\"savedTags\":[",
                          "\"saveFiles\":[",
                          "\"loadFinished\":",
                          "\"audioMuted\":",
                          "\"fullScreen\":true",
                          "\"textureRequests\":",
                          "\"textures\":{",
                          "\"eventsSent\":{",
                          "\"objects\":["};
    // Each search starts at the previous match, so a key that exists but comes too early in the
    // dump is reported as missing.
    size_t at = 0;
    for (const char* key : keys) {
        size_t found = sim.dump.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " after " << at << " in " << sim.dump;
        at = found;
    }
    EXPECT_EQ(sim.dump.back(), '}');
}

TEST(SimRunner, TraceHasOneLinePerFrameWithTheEventsOfThatFrame) {
    fs::path saves = fs::temp_directory_path() / ("talve-sim-saves-" + std::to_string(::getpid()));
    fs::path traceFile = saves / "trace.jsonl";
    // This folder also holds the trace file, so it has to exist before the run opens that file.
    fs::create_directories(saves);
    SimOptions o;
    o.content = Fixture;
    o.level = ".\\Levels\\StartScreen.level";
    o.frames = 4;
    o.saves = saves.string();
    o.traceFile = traceFile.string();
    // A tap at frame 1 presses there and releases at frame 2. The trace must therefore show
    // NextLevel at frame 1 and nothing for the release.
    o.inputText = "1 tap SPACE\n3 tap ESCAPE\n";
    SimRunner sim(o);
    ASSERT_EQ(sim.Run(), 0) << sim.error;
    EXPECT_EQ(sim.framesRun, 4) << "Escape on the start screen quits after frame 3";
    ASSERT_EQ(sim.trace.size(), 4u);
    // Pins the whole line, number format included. Floats are written with nine significant
    // digits, so a third reads 0.333333343 and 0.8 reads 0.800000012.
    EXPECT_EQ(sim.trace[0],
              "{\"frame\":0,\"level\":\".\\\\Levels\\\\StartScreen.level\",\"paused\":false,"
              "\"cutscene\":false,\"playerPosition\":[0,0],\"camera\":{\"position\":[0,0.333333343],"
              "\"scale\":[0.800000012,0.800000012]},\"events\":[]}");
    EXPECT_NE(sim.trace[1].find("\"events\":[\"NextLevel\"]"), std::string::npos) << sim.trace[1];
    EXPECT_NE(sim.trace[2].find("\"events\":[]"), std::string::npos) << sim.trace[2];
    EXPECT_NE(sim.dump.find("\"quit\":true"), std::string::npos);
    // The dump counts events over the whole run, whereas each trace line lists those of its own
    // frame.
    EXPECT_NE(sim.dump.find("\"eventsSent\":{\"NextLevel\":1}"), std::string::npos) << sim.dump;
    std::ifstream in(traceFile);
    std::string line;
    int lines = 0;
    while (std::getline(in, line))
        EXPECT_EQ(line, sim.trace[lines++]);
    EXPECT_EQ(lines, 4);
    fs::remove_all(saves);
}

TEST(SimRunner, MouseWorldPutsTheCursorOnThatWorldPoint) {
    SimOptions o;
    o.content = Fixture;
    o.frames = 1;
    o.inputText = "0 mouse-world 0 0\n";
    SimRunner sim(o);
    ASSERT_EQ(sim.Run(), 0) << sim.error;
    // The camera starts at (0, 0): the world origin is the centre of the client area.
    SimOptions centre = o;
    // 640, 360 is the middle of a 1280 by 720 client area, so both numbers depend on the default
    // screen size.
    centre.inputText = "0 mouse 640 360\n";
    SimRunner direct(centre);
    ASSERT_EQ(direct.Run(), 0);
    // Comparing whole dumps catches any difference that the two ways of placing the cursor make to
    // the final state.
    EXPECT_EQ(sim.dump, direct.dump);
}

TEST(SimRunner, ScreenshotThatCannotBeSavedIsAFailure) {
    SimOptions o;
    o.content = Fixture;
    o.frames = 1;
    // With frames at 1 only frame 0 runs, so the shot for frame 5 can never be taken. The run must
    // report this instead of ending as a success without the file.
    o.screenshots = {{0, (fs::temp_directory_path() / "talve-never.png").string()}, {5, "late.png"}};
    SimRunner sim(o);
    // Capturing starts before Run and ends right after it, so err holds just what the run printed.
    testing::internal::CaptureStderr();
    int status = sim.Run();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find("frame 5 was not run"), std::string::npos) << err;
}

} // namespace
