// The player and the flow behaviours in the whole engine, run by the simulator over the
// fixture levels of tests/fixtures/player.
#include "SimRunner.h"
#include "flow/GameStateManager.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Each test runs a fixture level for a fixed number of frames through Simulate, then reads the
// final state out of the JSON dump by plain text search. To look at several moments of one
// scenario, a test runs it again from the start with a larger frame count, so the checks rely on
// equal input giving an equal run. The search keys spell out the dump's quoting, spacing and
// member order, so a change of its layout has to be followed here.
const std::string Content = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/player";
// The dump is JSON, where a path's backslash is written twice, and C++ escapes each of those once
// more.
const char* const PlayerName = "\"name\":\".\\\\Objects\\\\Player.txt\"";

struct SimResult {
    std::string dump;
    std::vector<std::string> trace;
};

SimResult Simulate(const char* level, long long frames, const std::string& input = "") {
    SimOptions o;
    o.content = Content;
    o.level = level;
    o.frames = frames;
    o.inputText = input;
    SimRunner sim(o);
    EXPECT_EQ(sim.Run(), 0) << sim.error;
    // The runner is local to this call, so its results are handed out by value.
    return {sim.dump, sim.trace};
}

// The text after `key` that follows `from` in the dump, up to the next of `stops`.
std::string After(const std::string& text, const std::string& from, const std::string& key,
                  const char* stops = "\"]}") {
    size_t at = text.find(from);
    if (at == std::string::npos)
        return "";
    // Searching starts at `from` and isn't limited to one object, so `key` has to be something
    // that object writes itself.
    at = text.find(key, at);
    if (at == std::string::npos)
        return "";
    at += key.size();
    // If no stop character follows, the length becomes huge and substr cuts it at the end of the
    // text.
    return text.substr(at, text.find_first_of(stops, at) - at);
}

std::string PlayerState(const std::string& dump) {
    return After(dump, PlayerName, "\"PlayerBehavior\":{\"state\":\"");
}

struct Point {
    float x = 0, y = 0;
};

Point PlayerAt(const std::string& dump) {
    // The default stops end the text at the bracket, leaving "x,y". The first strtof halts at the
    // comma, which tells where y begins; an empty text gives (0, 0).
    std::string pair = After(dump, PlayerName, "\"transform\":{\"position\":[");
    Point p;
    char* end = nullptr;
    p.x = std::strtof(pair.c_str(), &end);
    if (*end == ',')
        p.y = std::strtof(end + 1, nullptr);
    return p;
}

long long Sent(const std::string& dump, const std::string& event) {
    // The text found may keep a trailing comma, as in "1,", which atoll ignores. An event without
    // an entry counts as 0. The quotes around the name keep it from matching the tail of a longer
    // one.
    std::string count = After(dump, "\"eventsSent\":{", "\"" + event + "\":");
    return count.empty() ? 0 : std::atoll(count.c_str());
}

TEST(PlayerSim, WalksRightStopsAndJumpsBackToTheFloor) {
    // One script serves all four runs; cutting them at 60, 75, 95 and 170 frames shows the walk,
    // the rest, the jump tapped at 80 and the landing.
    const std::string input = "5 hold D 60\n80 tap SPACE\n";
    SimResult walking = Simulate(".\\Levels\\Intro.level", 60, input);
    EXPECT_EQ(PlayerState(walking.dump), "Move");
    Point walked = PlayerAt(walking.dump);
    EXPECT_GT(walked.x, 150);
    EXPECT_FLOAT_EQ(walked.y, 100) << "stays on the floor while walking";

    SimResult stopped = Simulate(".\\Levels\\Intro.level", 75, input);
    EXPECT_EQ(PlayerState(stopped.dump), "Idle");
    Point rest = PlayerAt(stopped.dump);
    // The player still covers ground between the 60-frame cut and the stop.
    EXPECT_GT(rest.x, walked.x);

    SimResult jumped = Simulate(".\\Levels\\Intro.level", 95, input);
    EXPECT_EQ(PlayerState(jumped.dump), "Jump");
    EXPECT_GT(PlayerAt(jumped.dump).y, 150);
    EXPECT_EQ(Sent(jumped.dump, "InstructionsJump"), 1);

    SimResult landed = Simulate(".\\Levels\\Intro.level", 170, input);
    EXPECT_EQ(PlayerState(landed.dump), "Idle");
    EXPECT_FLOAT_EQ(PlayerAt(landed.dump).y, 100);
    EXPECT_FLOAT_EQ(PlayerAt(landed.dump).x, rest.x) << "a jump without a direction goes straight up";
}

TEST(PlayerSim, PassingTheIntroEndSendsNextLevelOnceAndTheFadeLeadsOnAfter101Frames) {
    SimResult run = Simulate(".\\Levels\\IntroEnd.level", 102);
    // An assertion, because the lines below index the trace and a shorter one would be read out of
    // bounds.
    ASSERT_EQ(run.trace.size(), 102u);
    EXPECT_NE(run.trace[0].find("\"NextLevel\""), std::string::npos) << run.trace[0];
    EXPECT_NE(run.trace[99].find("IntroEnd.level"), std::string::npos);
    // The trace counts from 0: the send is in entry 0, and entry 100, the 101st frame, is the
    // first to name the new level.
    EXPECT_NE(run.trace[100].find("After.level"), std::string::npos) << run.trace[100];
    EXPECT_EQ(Sent(run.dump, "NextLevel"), 1) << "the latch allows one send";
    EXPECT_EQ(Sent(run.dump, "FinishLoad"), 1) << "nobody answers it on a level without a loading screen";
}

TEST(PlayerSim, GameStartHeightStartsTheCutsceneOnce) {
    SimResult run = Simulate(".\\Levels\\IntroGameStart.level", 40);
    EXPECT_EQ(Sent(run.dump, "GameStart"), 1);
    EXPECT_NE(run.dump.find("\"cutscene\":true"), std::string::npos);
    Point frozen = PlayerAt(run.dump);
    EXPECT_GE(frozen.y, 1800);
    EXPECT_LE(frozen.y, 1850);

    // Escape ends the cutscene; the player lands without a second GameStart.
    SimResult resumed = Simulate(".\\Levels\\IntroGameStart.level", 120, "45 tap ESCAPE\n");
    EXPECT_NE(resumed.dump.find("\"cutscene\":false"), std::string::npos);
    EXPECT_EQ(Sent(resumed.dump, "GameStart"), 1);
    EXPECT_FLOAT_EQ(PlayerAt(resumed.dump).y, 1840);
}

TEST(PlayerSim, TheLoadingScreenFadesOutDuringTheLoadAndTheLoopEnds) {
    // Two frames are enough, as the loading loop makes its many passes inside them; that is how
    // FinishLoad reaches a count far above 2.
    SimResult run = Simulate(".\\Levels\\LoadingToIntro.level", 2);
    EXPECT_NE(run.dump.find("\"level\":\".\\\\Levels\\\\Intro.level\""), std::string::npos);
    EXPECT_NE(run.dump.find("\"loadFinished\":true"), std::string::npos);
    // The back screen fades in from 0.5 (84 frames) and out from 1 (101 frames).
    long long sends = Sent(run.dump, "FinishLoad");
    // 84 + 101 = 185 sends are expected, with five of tolerance on either side.
    EXPECT_GE(sends, 180);
    EXPECT_LE(sends, 190);
    // Opacity is a bare number, so it has to end at a comma or brace instead of the default quote.
    EXPECT_EQ(After(run.dump, "LoadingScreen.txt", "\"opacity\":", ",}"), "0");
    EXPECT_EQ(After(run.dump, "\"camera\":{", "\"position\":["), "0,100")
        << "the camera starts on the player";
    EXPECT_EQ(PlayerState(run.dump), "Idle");
}

} // namespace
