// The scripted playthrough of the forest (tests/fixtures/playthrough/forest.script): from its
// loading level into the white-out at its end; then a start from the saves of the whole run, and
// a restart with R from the same saves with only the first three checkpoints reached.
#include "PlaythroughRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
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
        std::vector<const Json*> found = Objects(run.dump, "Brother.txt");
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
    EXPECT_FLOAT_EQ(X(first), -1900);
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
    EXPECT_FLOAT_EQ((*lantern[0])["transform"]["scale"][1].number, 120);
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
    EXPECT_FLOAT_EQ(X(restart->frames[0]), 4350) << "the third checkpoint is the current one";
    EXPECT_LT(X(restart->frames[RestartFrame - 1]), 4340) << "walked away before R";
    EXPECT_FLOAT_EQ(X(restart->frames[RestartFrame]), 4350) << "R puts the player back at the respawn point";
    EXPECT_FLOAT_EQ(Y(restart->frames[RestartFrame]), 660);
    const Json& third = Brother(*restart);
    ASSERT_FALSE(third.IsNull());
    EXPECT_FLOAT_EQ(third["transform"]["position"][0].number, 5400);
    EXPECT_NEAR(third["transform"]["position"][1].number, 983, 1);
    EXPECT_EQ(third["behaviors"]["BrotherBehavior"]["currentWaypoint"]["x"].number, 5400);

    // The whole run's saves: progress 6 sends him to the end of his route.
    EXPECT_FLOAT_EQ(X(fromSaves->frames[0]), 12600);
    const Json& sixth = Brother(*fromSaves);
    ASSERT_FALSE(sixth.IsNull());
    EXPECT_FLOAT_EQ(sixth["transform"]["position"][0].number, 13000);
    EXPECT_NEAR(sixth["transform"]["position"][1].number, -77, 2);
}

} // namespace
