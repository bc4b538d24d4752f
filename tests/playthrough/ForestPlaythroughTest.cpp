// The scripted playthrough of the forest (tests/fixtures/playthrough/forest.script): from its
// loading level into the white-out at its end; then a start from the saves of the whole run, and
// a restart with R from the same saves with only the first three checkpoints reached. Then a
// restart at each checkpoint finished by the rest of the script, and the ways back from the drops
// of the route.
#include "PlaythroughRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace playthrough;
namespace fs = std::filesystem;

const char* const LoadingToForest = ".\\Levels\\LoadingToForest.level";
const char* const Forest = ".\\Levels\\Forest.level";
const char* const LoadingToEnd = ".\\Levels\\LoadingToEnd.level";

// "NextLevel" is first sent at about frame 5791 and the fade ends at about 5891: stopping in
// between keeps the forest's objects in the dump.
const long long FramesToFade = 5850;
// The frame of the restart from the third checkpoint.
const long long RestartFrame = 30;

class ForestPlaythrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        saves = new SaveFolder;
        play =
            new SimRun(Simulate(LoadingToForest, FramesToFade, saves->String(), ScriptPath("forest.script")));
        // From the whole run's saves, where the sixth checkpoint is current.
        fromSaves = new SimRun(Simulate(Forest, 8, saves->String(), ""));
        // The same saves with only the first three checkpoints reached: walk, press R.
        std::vector<std::string> lines = Lines(saves->Path() / "TalveSaves" / "Forest.sav");
        partway = new SaveFolder;
        fs::create_directories(partway->Path() / "TalveSaves");
        std::ofstream save(partway->Path() / "TalveSaves" / "Forest.sav");
        for (size_t i = 0; i < lines.size(); ++i)
            save << (i == 2 || i == 5 || i == 8 ? "0" : lines[i]) << "\n";
        save.close();
        restart = new SimRun(Simulate(Forest, RestartFrame + 6, partway->String(), "",
                                      "5 hold A 20\n" + std::to_string(RestartFrame) + " tap R\n"));
    }
    static void TearDownTestSuite() {
        delete play;
        delete fromSaves;
        delete restart;
        delete saves;
        delete partway;
        play = fromSaves = restart = nullptr;
        saves = partway = nullptr;
    }

    static const Json& Brother(const SimRun& run) {
        std::vector<const Json*> found = Objects(run.dump, "ForestBrother.txt");
        static const Json none;
        return found.size() == 1 ? *found[0] : none;
    }

    static SaveFolder* saves;
    static SaveFolder* partway;
    static SimRun* play;
    static SimRun* fromSaves;
    static SimRun* restart;
};

SaveFolder* ForestPlaythrough::saves = nullptr;
SaveFolder* ForestPlaythrough::partway = nullptr;
SimRun* ForestPlaythrough::play = nullptr;
SimRun* ForestPlaythrough::fromSaves = nullptr;
SimRun* ForestPlaythrough::restart = nullptr;

TEST_F(ForestPlaythrough, TheLoadingLevelLeadsToTheForest) {
    ASSERT_EQ(play->frames.size(), static_cast<size_t>(FramesToFade));
    EXPECT_EQ(LevelsShown(*play), (std::vector<std::string>{LoadingToForest, Forest}));
    const Json& first = play->frames[FirstFrameOf(*play, Forest)];
    EXPECT_FLOAT_EQ(static_cast<float>(X(first)), -1900);
    EXPECT_EQ(play->dump["nextLevel"].string, LoadingToEnd);
}

TEST_F(ForestPlaythrough, SixCheckpointsAreReachedInOrderAndSavedWithTheClimb) {
    std::vector<size_t> flashes = FramesSending(*play, "Flash", Forest);
    const std::vector<double> triggers = {-800, 2100, 4300, 6000, 10300, 12600};
    ASSERT_EQ(flashes.size(), triggers.size());
    for (size_t i = 0; i < triggers.size(); ++i) {
        EXPECT_GT(X(play->frames[flashes[i]]), triggers[i]) << i;
        EXPECT_LT(X(play->frames[flashes[i] - 2]), triggers[i]) << i << ": reached as it is passed";
    }
    ASSERT_EQ(play->dump["saveFiles"].size(), 1u);
    EXPECT_EQ(play->dump["saveFiles"][0].string, "Forest.sav");
    EXPECT_EQ(
        Lines(saves->Path() / "TalveSaves" / "Forest.sav"),
        (std::vector<std::string>{"12600 0",        "12600 180",      "1",       "10300 0", "10300 500", "1",
                                  "6000 0",         "6000 870",       "1",       "4300 0",  "4350 660",  "1",
                                  "2100 0",         "2100 760",       "1",       "-800 0",  "-820 60",   "1",
                                  "EndCheckpoints", "PlayerUpForest", "EndSaves"}));
}

TEST_F(ForestPlaythrough, TheLogOpensTheBrothersWayAndTheLanternHushesTheForest) {
    const Json& dump = play->dump;
    EXPECT_TRUE(dump["pathFlags"]["a"].boolean);
    EXPECT_TRUE(dump["pathFlags"]["b"].boolean);
    std::vector<const Json*> logs = Objects(dump, "ForestLog.txt");
    ASSERT_EQ(logs.size(), 1u);
    // Pushed along the canopy walk against the stump at its end (2760), still on the walk.
    EXPECT_NEAR((*logs[0])["transform"]["position"][0].number, 2700, 2);
    EXPECT_GT((*logs[0])["transform"]["position"][1].number, 740);

    std::vector<const Json*> lantern = Objects(dump, "ForestLantern.txt");
    ASSERT_EQ(lantern.size(), 1u);
    EXPECT_EQ((*lantern[0])["clickMass"]["stageIndex"].number, 1);
    EXPECT_FLOAT_EQ(static_cast<float>((*lantern[0])["transform"]["scale"][1].number), 120);
    EXPECT_TRUE((*lantern[0])["audio"]["ForestLoop.wav"]["paused"].boolean) << "the forest falls silent";
    std::vector<const Json*> donor = Objects(dump, "MassBox.txt");
    ASSERT_EQ(donor.size(), 1u);
    EXPECT_EQ((*donor[0])["clickMass"]["stageIndex"].number, 0);
}

TEST_F(ForestPlaythrough, TheLightPastX16000WhitesOutTheForestAndEndsIt) {
    std::vector<size_t> flash = FramesSending(*play, "Flash2", Forest);
    ASSERT_FALSE(flash.empty());
    EXPECT_GT(X(play->frames[flash[0]]), 16000);
    EXPECT_LE(X(play->frames[flash[0] - 1]), 16000) << "sent on the first frame past x 16000";
    EXPECT_EQ(flash.size(), play->frames.size() - flash[0]) << "and in every frame after";

    std::vector<size_t> end = FramesSending(*play, "NextLevel", Forest);
    ASSERT_FALSE(end.empty());
    // Full white for 200 updates, the fade to 0 and 50 more updates, then "NextLevel".
    EXPECT_GT(end[0], flash[0] + 250);
    EXPECT_EQ(end.size(), play->frames.size() - end[0]) << "repeated until the level changes";
    std::vector<const Json*> whiteOut = Objects(play->dump, "ForestFlash.txt");
    ASSERT_EQ(whiteOut.size(), 1u);
    EXPECT_EQ((*whiteOut[0])["sprite"]["opacity"].number, 0);
}

TEST_F(ForestPlaythrough, BetweenX12000And14000TheCameraZoomsTenTimesFaster) {
    // Each follow step covers a fixed share of the way to the zone's zoom: a fifteenth in the
    // stretch (zone 0.55 from x 12000), a hundred-and-fiftieth beyond it (zone 0.78 from 14000).
    auto zoom = [&](size_t f) { return play->frames[f]["camera"]["scale"][0].number; };
    auto firstPast = [&](double x) {
        for (size_t f = 0; f < play->frames.size(); ++f)
            if (X(play->frames[f]) > x)
                return f;
        return play->frames.size();
    };
    const size_t inStretch = firstPast(12000) + 5, beyond = firstPast(14000) + 5;
    ASSERT_LT(beyond + 1, play->frames.size());
    EXPECT_NEAR((zoom(inStretch + 1) - 0.55) / (zoom(inStretch) - 0.55), 1 - 1 / 15.0, 1e-3);
    EXPECT_NEAR((zoom(beyond + 1) - 0.78) / (zoom(beyond) - 0.78), 1 - 1 / 150.0, 1e-4);
}

TEST_F(ForestPlaythrough, TheBrotherReachesTheEndOfHisRoute) {
    const Json& brother = Brother(*play);
    ASSERT_FALSE(brother.IsNull());
    const Json& machine = brother["behaviors"]["BrotherBehavior"];
    EXPECT_NEAR(brother["transform"]["position"][0].number, 13000, 30);
    EXPECT_EQ(machine["currentWaypoint"]["x"].number, 13000);
    EXPECT_EQ(machine["action"].number, 0) << "he stays there";
    // His marks show every waiting place of the route, from the plateau to the ravine's far side.
    std::vector<int> marks;
    const Json& waypoints = play->dump["waypoints"];
    for (size_t i = 0; i < waypoints.size(); ++i)
        if (waypoints[i]["visited"].boolean)
            marks.push_back(static_cast<int>(i));
    EXPECT_EQ(marks, (std::vector<int>{0,  1,  4,  5,  7,  11, 14, 15, 18, 19, 22,
                                       23, 26, 27, 31, 32, 35, 36, 41, 44, 45}));
}

TEST_F(ForestPlaythrough, RestartingAtALaterCheckpointTeleportsTheBrotherToItsWaypoint) {
    // R at the third checkpoint: progress 3 sends the brother to the great tree's first branch.
    ASSERT_EQ(restart->frames.size(), static_cast<size_t>(RestartFrame + 6));
    EXPECT_FLOAT_EQ(static_cast<float>(X(restart->frames[0])), 4350)
        << "the third checkpoint is the current one";
    EXPECT_LT(X(restart->frames[RestartFrame - 1]), 4340) << "walked away before R";
    EXPECT_FLOAT_EQ(static_cast<float>(X(restart->frames[RestartFrame])), 4350)
        << "R puts the player back at the respawn point";
    EXPECT_FLOAT_EQ(static_cast<float>(Y(restart->frames[RestartFrame])), 660);
    const Json& third = Brother(*restart);
    ASSERT_FALSE(third.IsNull());
    EXPECT_FLOAT_EQ(static_cast<float>(third["transform"]["position"][0].number), 5400);
    EXPECT_NEAR(third["transform"]["position"][1].number, 983, 1);
    EXPECT_EQ(third["behaviors"]["BrotherBehavior"]["currentWaypoint"]["x"].number, 5400);

    // The whole run's saves: progress 6 sends him to the end of his route.
    EXPECT_FLOAT_EQ(static_cast<float>(X(fromSaves->frames[0])), 12600);
    const Json& sixth = Brother(*fromSaves);
    ASSERT_FALSE(sixth.IsNull());
    EXPECT_FLOAT_EQ(static_cast<float>(sixth["transform"]["position"][0].number), 13000);
    EXPECT_NEAR(sixth["transform"]["position"][1].number, -77, 2);
}

// ---------------------------------------------------------------- restarts and drops

struct Point {
    double x, y;
};

// The checkpoints in the order the player meets them: trigger x and respawn point.
struct ForestCheckpoint {
    double triggerX;
    Point respawn;
};
const std::vector<ForestCheckpoint> ForestCheckpoints = {
    {-800, {-820, 60}},  {2100, {2100, 760}},   {4300, {4350, 660}},
    {6000, {6000, 870}}, {10300, {10300, 500}}, {12600, {12600, 180}},
};

// A save folder of the forest with its first `reached` checkpoints reached (and the tag the climb
// to the canopy walk saves, once the second one is), the current one's respawn point moved to
// `start` when one is given.
void WriteForestSave(const SaveFolder& folder, int reached, const Point* start = nullptr) {
    fs::create_directories(folder.Path() / "TalveSaves");
    std::ofstream save(folder.Path() / "TalveSaves" / "Forest.sav");
    for (int i = static_cast<int>(ForestCheckpoints.size()) - 1; i >= 0; --i) {
        const ForestCheckpoint& c = ForestCheckpoints[i];
        const Point at = start && i == reached - 1 ? *start : c.respawn;
        save << c.triggerX << " 0\n" << at.x << " " << at.y << "\n" << (i < reached ? 1 : 0) << "\n";
    }
    save << "EndCheckpoints\n" << (reached >= 2 ? "PlayerUpForest\n" : "") << "EndSaves\n";
}

// The script's events from frame `from` on, moved to begin at frame `at`; a key held across
// `from` is held from `at` for the rest of its time.
std::string Resume(const std::string& script, long long from, long long at) {
    std::istringstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        long long frame = 0, held = 0;
        std::string event, key;
        if (line.empty() || line[0] == '#' || !(words >> frame >> event))
            continue;
        if (event == "hold" && words >> key >> held) {
            if (frame >= from)
                out << frame - from + at << " hold " << key << ' ' << held << '\n';
            else if (frame + held > from)
                out << at << " hold " << key << ' ' << frame + held - from << '\n';
            continue;
        }
        std::string rest;
        std::getline(words, rest);
        if (frame >= from)
            out << frame - from + at << ' ' << event << rest << '\n';
    }
    return out.str();
}

// A step away from the respawn point and R: the restart every case begins with.
const std::string WalkAwayAndRestart = "5 hold A 20\n30 tap R\n";
const long long AfterRestart = 40;

struct RestartCase {
    int checkpoint;                 // 1 to 6, in the order the player meets them
    long long resumeFrom;           // the frame of the whole run's script that passes it
    long long frames;               // enough to reach the loading level after the forest
    std::vector<std::string> ahead; // the puzzle objects the way on still needs
};

std::ostream& operator<<(std::ostream& out, const RestartCase& c) {
    return out << "checkpoint " << c.checkpoint;
}

class ForestRestart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(ForestRestart, KeepsThePuzzlesAheadAndTheLevelCanBeFinishedFromThere) {
    const RestartCase& c = GetParam();
    const Point respawn = ForestCheckpoints[c.checkpoint - 1].respawn;
    SaveFolder atRestart, playedOn;
    WriteForestSave(atRestart, c.checkpoint);
    WriteForestSave(playedOn, c.checkpoint);

    const SimRun restarted = Simulate(Forest, AfterRestart, atRestart.String(), "", WalkAwayAndRestart);
    ASSERT_EQ(restarted.frames.size(), static_cast<size_t>(AfterRestart));
    EXPECT_FLOAT_EQ(static_cast<float>(X(restarted.frames[30])), static_cast<float>(respawn.x))
        << "R puts the player back at the checkpoint";
    for (const std::string& file : c.ahead) {
        std::vector<const Json*> found = Objects(restarted.dump, file);
        ASSERT_FALSE(found.empty()) << file;
        for (const Json* object : found)
            EXPECT_GT((*object)["transform"]["position"][0].number, respawn.x + 25) << file << " is behind";
    }
    if (c.checkpoint >= 3) {
        std::vector<const Json*> logs = Objects(restarted.dump, "ForestLog.txt");
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NEAR((*logs[0])["transform"]["position"][0].number, 2700, 1)
            << "past its puzzle the log waits where it was pushed, not back at its start";
    }

    const std::string rest = Resume(ReadText(ScriptPath("forest.script")), c.resumeFrom, AfterRestart);
    const SimRun run = Simulate(Forest, c.frames, playedOn.String(), "", WalkAwayAndRestart + rest);
    EXPECT_FALSE(FramesSending(run, "Flash2", Forest).empty()) << "the light at the end is reached";
    EXPECT_FALSE(FramesSending(run, "NextLevel", Forest).empty());
    EXPECT_EQ(LevelsShown(run).at(1), LoadingToEnd);
}

const std::vector<std::string> LogAndLantern = {"ForestLog.txt", "ForestLantern.txt", "MassBox.txt"};
const std::vector<std::string> Lantern = {"ForestLantern.txt", "MassBox.txt"};

// Past the second checkpoint the log's work is done (the brother's progress rules carry him on):
// from the third on it starts where the playthrough pushed it, and only the lantern and the box
// in its pit lie ahead.
INSTANTIATE_TEST_SUITE_P(
    EveryCheckpoint, ForestRestart,
    ::testing::Values(RestartCase{1, 302, 5750, LogAndLantern}, RestartCase{2, 1104, 4950, LogAndLantern},
                      RestartCase{3, 1943, 4100, Lantern}, RestartCase{4, 2672, 3400, Lantern},
                      RestartCase{5, 3798, 2250, Lantern}, RestartCase{6, 4365, 1700, Lantern}));

// A fall, or a step off an edge, somewhere on the route, and the way back to it by hand.
struct DropCase {
    const char* name;
    int checkpoint; // the current one (the brother's place depends on it)
    Point start;
    std::string input;
    long long frames;
    double lowest; // the player's y never goes below this
    double endLeft, endRight, endY;
};

std::ostream& operator<<(std::ostream& out, const DropCase& c) {
    return out << c.name;
}

class ForestDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(ForestDrop, LeadsBackOntoTheRouteWithoutARestart) {
    const DropCase& c = GetParam();
    SaveFolder folder;
    WriteForestSave(folder, c.checkpoint, &c.start);
    const SimRun run = Simulate(Forest, c.frames, folder.String(), "", c.input);
    ASSERT_EQ(run.frames.size(), static_cast<size_t>(c.frames));
    ASSERT_NEAR(X(run.frames[0]), c.start.x, 1) << "starts where the case puts him";
    double lowest = 1e9;
    for (const Json& frame : run.frames)
        lowest = std::min(lowest, Y(frame));
    EXPECT_GE(lowest, c.lowest);
    const Json& last = run.frames.back();
    EXPECT_GT(X(last), c.endLeft);
    EXPECT_LT(X(last), c.endRight);
    EXPECT_NEAR(Y(last), c.endY, 2) << "standing there";
    EXPECT_TRUE(FramesSending(run, "NextLevel", Forest).empty());
}

// Stepping slowly off the end of each branch that leads down to the lantern lands on the next
// one: the branches meet end to end, so no gap drops the player into the ravine below them. The
// player stands 75 above a top.
DropCase StepOff(const char* name, int checkpoint, double end, double top, double nextTop) {
    return {name, checkpoint, {end - 40, top + 80}, "20 hold D 22\n", 200, nextTop + 73,
            end,  end + 200,  nextTop + 75};
}

INSTANTIATE_TEST_SUITE_P(
    EveryDrop, ForestDrop,
    ::testing::Values(
        StepOff("LongCanopyOntoTheHighBranch", 4, 8300, 790, 790),
        StepOff("HighBranchOntoTheBrothersBranch", 4, 8920, 790, 777),
        StepOff("BrothersBranchOntoTheFirstOverTheRavine", 4, 9350, 777, 600),
        StepOff("FirstOntoTheSecond", 5, 9900, 600, 420), StepOff("SecondOntoTheThird", 5, 10500, 420, 250),
        StepOff("ThirdOntoTheBranchOverTheBrothersPath", 5, 11100, 250, 100),
        StepOff("BranchOverTheBrothersPathOntoTheLastStretch", 6, 13400, 100, -160),
        // A fall from the first tree's branches to the forest floor, right of the stumps (a wall
        // from there): along the floor to the stumps at x 2110, which lead on to the rock shelf.
        DropCase{"FromTheFloorUnderTheFirstTreeOnToTheRockShelf",
                 1,
                 {-300, -210},
                 "5 hold D 850\n600 tap W\n640 tap W\n670 tap W\n700 tap W\n730 tap W\n760 tap W\n"
                 "790 tap W\n",
                 900,
                 -219,
                 2650,
                 3480,
                 272},
        // A fall from the great tree's branches to the forest floor: along the floor to the stumps
        // at x 2110 and up them to the rock shelf.
        DropCase{"FromTheFloorUnderTheGreatTreeUpToTheRockShelf",
                 3,
                 {4500, -210},
                 "5 hold A 640\n620 tap W\n660 hold D 200\n661 tap W\n691 tap W\n721 tap W\n"
                 "751 tap W\n781 tap W\n811 tap W\n",
                 900,
                 -219,
                 2650,
                 3480,
                 272},
        // The ravine under the branches, reached along the forest floor: the stumps at its left
        // end lead back out.
        DropCase{"FromTheRavineFloorOutOntoTheForestFloor",
                 5,
                 {11800, -440},
                 "5 hold A 700\n540 tap W\n580 tap W\n620 tap W\n",
                 760,
                 -451,
                 8500,
                 9350,
                 -217},
        // The pit of the box the lantern feeds on: flush while the box is whole, walked over without
        // a jump; once the lantern has taken its mass, a step down onto the box and a jump out.
        DropCase{
            "OverTheFullPitWithoutAJump", 6, {14180, -80}, "5 hold D 120\n", 200, -87, 14330, 14738, -85},
        DropCase{"IntoThePitOnceTheLanternHasTakenItsBoxAndOut",
                 6,
                 {14100, -80},
                 "600 mouse-world 14768 -130\n601 click left\n800 hold D 40\n880 hold D 60\n882 tap W\n"
                 "912 tap W\n",
                 1030,
                 -146,
                 14330,
                 14738,
                 -85}),
    [](const ::testing::TestParamInfo<DropCase>& testInfo) { return std::string(testInfo.param.name); });

} // namespace
