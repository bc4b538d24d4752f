// The scripted playthrough of the baby room (tests/fixtures/playthrough/babyroom.script): from its
// loading level to the end of its closing picture, then a second run that starts the room again
// from the saves the first run wrote; the room finished again from each checkpoint; and a fall
// into each drop on the way, with the way back out.
#include "PlaythroughRun.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace playthrough;

const char* const LoadingToBabyroom = ".\\Levels\\LoadingToBabyroom.level";
const char* const Babyroom = ".\\Levels\\Babyroom.level";
const char* const LoadingToCircus = ".\\Levels\\LoadingToCircus.level";

// "NextLevel" is sent at about frame 4165 and the fade ends at about 4265: stopping in between
// keeps the room's objects in the dump.
const long long FramesToFade = 4200;

class BabyroomPlaythrough : public LevelPlaythrough<BabyroomPlaythrough> {
protected:
    static void SetUpTestSuite() {
        // The replay from the saves walks back from the current checkpoint and presses R.
        Play(LoadingToBabyroom, FramesToFade, "babyroom.script", Babyroom, 150, "10 hold A 60\n90 tap R\n");
    }
};

TEST_F(BabyroomPlaythrough, TheLoadingLevelLeadsToTheRoom) {
    ASSERT_EQ(play->frames.size(), static_cast<size_t>(FramesToFade));
    EXPECT_EQ(LevelsShown(*play), (std::vector<std::string>{LoadingToBabyroom, Babyroom}));
    const Json& first = play->frames[FirstFrameOf(*play, Babyroom)];
    EXPECT_FLOAT_EQ(static_cast<float>(X(first)), 200);
    EXPECT_EQ(play->dump["nextLevel"].string, LoadingToCircus);
}

TEST_F(BabyroomPlaythrough, BothCheckpointsAreReachedInOrderAndSaved) {
    std::vector<size_t> flashes = FramesSending(*play, "Flash", Babyroom);
    ASSERT_EQ(flashes.size(), 2u);
    for (auto [flash, x] : {std::pair<size_t, double>{flashes[0], 2400}, {flashes[1], 3900}}) {
        EXPECT_GT(X(play->frames[flash]), x);
        EXPECT_LT(X(play->frames[flash - 2]), x) << "reached as it is passed";
    }
    ASSERT_EQ(play->dump["saveFiles"].size(), 1u);
    EXPECT_EQ(play->dump["saveFiles"][0].string, "Babyroom.sav");
    EXPECT_EQ(Lines(saves->Path() / "TalveSaves" / "Babyroom.sav"),
              (std::vector<std::string>{"3900 0", "3900 300", "1", "2400 0", "2400 100", "1",
                                        "EndCheckpoints", "EndSaves"}));
}

TEST_F(BabyroomPlaythrough, TheMassPuzzlesFillThePitAndLiftTheDummyToTheLedge) {
    std::vector<const Json*> boxes = Objects(play->dump, "MassBox.txt");
    ASSERT_EQ(boxes.size(), 4u);
    const Json& pit = *boxes[0];
    const Json& lift = *boxes[2];
    EXPECT_EQ(pit["clickMass"]["stageIndex"].number, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(pit["transform"]["scale"][1].number), 200);
    EXPECT_NEAR(pit["transform"]["position"][1].number + 100, 0, 1) << "flush with the floor";
    EXPECT_EQ(lift["clickMass"]["stageIndex"].number, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(lift["transform"]["scale"][1].number), 260);
    EXPECT_NEAR(lift["transform"]["position"][1].number + 130, 200, 1) << "level with the ledge";
    for (const Json* donor : {boxes[1], boxes[3]}) {
        EXPECT_EQ((*donor)["clickMass"]["stageIndex"].number, 0) << "gave its mass away";
        EXPECT_FLOAT_EQ(static_cast<float>((*donor)["transform"]["scale"][0].number), 60);
    }
    // The dummy is pushed from the start, then pulled from the foot of the step below the ledge.
    EXPECT_GT(play->dump["eventsSent"]["InstructionsPush"].number, 0);
    EXPECT_GT(play->dump["eventsSent"]["InstructionsPull"].number, 0);
}

TEST_F(BabyroomPlaythrough, TheDummyCalmsTheBabyAndFiftyTwoPicturesEndTheRoom) {
    // The story's events come in this order: the dummy's two, then the room's end.
    std::vector<std::string> story;
    for (const std::string& e : FirstSends(*play, Babyroom, {}))
        if (e == "BabyAnimation" || e == "BabySound" || e == "NextLevel")
            story.push_back(e);
    EXPECT_EQ(story, (std::vector<std::string>{"BabyAnimation", "BabySound", "NextLevel"}));

    std::vector<size_t> calm = FramesSending(*play, "BabyAnimation", Babyroom);
    ASSERT_FALSE(calm.empty());
    EXPECT_EQ(calm.size(), play->frames.size() - calm.front()) << "sent every frame once the dummy is there";
    EXPECT_EQ(FramesSending(*play, "BabySound", Babyroom), calm);

    const Json& dump = play->dump;
    std::vector<const Json*> dummies = Objects(dump, "BabyroomDummy.txt");
    ASSERT_EQ(dummies.size(), 1u);
    EXPECT_GT((*dummies[0])["transform"]["position"][0].number, 10700);
    EXPECT_EQ((*dummies[0])["sprite"]["opacity"].number, 0) << "the dummy has faded out";

    std::vector<const Json*> babies = Objects(dump, "BabyroomBaby.txt");
    ASSERT_EQ(babies.size(), 1u);
    const Json& baby = *babies[0];
    EXPECT_EQ(baby["sprite"]["opacity"].number, 0) << "the crying face gives way to the calm one";
    EXPECT_LT(baby["transform"]["scale"][0].number, 273);
    EXPECT_LT(baby["transform"]["position"][1].number, 420);
    EXPECT_TRUE(baby["audio"]["Cry.wma"]["paused"].boolean);
    EXPECT_TRUE(baby["audio"]["ChildLaugh.wav"]["playing"].boolean);

    // Every piece has reached its own place in the 13 x 4 picture, fully opaque.
    std::vector<const Json*> pieces = Objects(dump, "BabyroomPiece.txt");
    ASSERT_EQ(pieces.size(), 52u);
    std::set<std::pair<int, int>> cells;
    for (const Json* piece : pieces) {
        const double x = (*piece)["transform"]["position"][0].number;
        const double y = (*piece)["transform"]["position"][1].number;
        const int col = static_cast<int>(std::lround((x + 540) / 90));
        const int row = static_cast<int>(std::lround((405 - y) / 90));
        EXPECT_NEAR(x, -540 + col * 90, 0.01);
        EXPECT_NEAR(y, 405 - row * 90, 0.01);
        EXPECT_FLOAT_EQ(static_cast<float>((*piece)["transform"]["rotation"].number), 0);
        EXPECT_FLOAT_EQ(static_cast<float>((*piece)["sprite"]["opacity"].number), 1);
        cells.insert({col, row});
    }
    EXPECT_EQ(cells.size(), 52u);
    EXPECT_EQ(*cells.begin(), std::make_pair(0, 0));
    EXPECT_EQ(*cells.rbegin(), std::make_pair(12, 3));

    std::vector<size_t> end = FramesSending(*play, "NextLevel", Babyroom);
    ASSERT_EQ(end.size(), 1u) << "only the 52nd finished path sends it";
    EXPECT_EQ(dump["storyCounters"]["babyroomFinished"].number, 52);
    EXPECT_NEAR(static_cast<double>(end[0] - calm.front()) / 60.0, 5.0, 0.1)
        << "the picture takes five seconds";
}

// What a checkpoint has behind it: the pit filled flush by its box, which holds the mass of the
// block on the shelf, and, behind the second checkpoint, the lift grown level with the ledge by
// the mass of the block on the high shelf; the dummy ahead of the player. Every box stands at its
// full size with no change of size left to play.
void ExpectSolvedBehind(const Json& dump, double respawnX, bool liftUp) {
    std::vector<const Json*> boxes = Objects(dump, "MassBox.txt");
    ASSERT_EQ(boxes.size(), 4u);
    struct Box {
        const char* name;
        int stage;
        double width, height, bottom;
    };
    const Box expected[] = {
        {"pit", 1, 200, 200, -200},
        {"shelf block", 0, 60, 60, 320},
        {"lift", liftUp ? 1 : 0, 160, liftUp ? 260.0 : 60.0, -60},
        {"high shelf block", liftUp ? 0 : 1, liftUp ? 60.0 : 160.0, liftUp ? 60.0 : 160.0, 450},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        const Json& box = *boxes[i];
        EXPECT_EQ(box["clickMass"]["stageIndex"].number, expected[i].stage);
        EXPECT_FLOAT_EQ(static_cast<float>(box["transform"]["scale"][0].number),
                        static_cast<float>(expected[i].width));
        EXPECT_FLOAT_EQ(static_cast<float>(box["transform"]["scale"][1].number),
                        static_cast<float>(expected[i].height));
        EXPECT_NEAR(box["transform"]["position"][1].number - expected[i].height / 2, expected[i].bottom, 1);
        EXPECT_FALSE(box["clickMass"]["changing"].boolean);
    }
    std::vector<const Json*> dummies = Objects(dump, "BabyroomDummy.txt");
    ASSERT_EQ(dummies.size(), 1u);
    EXPECT_GT((*dummies[0])["transform"]["position"][0].number - 35, respawnX + 25)
        << "the dummy waits just ahead of the player";
    EXPECT_LT((*dummies[0])["transform"]["position"][0].number, respawnX + 150);
}

TEST_F(BabyroomPlaythrough, RestartingAtTheLaterCheckpointKeepsWhatWasSolved) {
    ASSERT_EQ(replay->frames.size(), 150u);
    EXPECT_FLOAT_EQ(static_cast<float>(X(replay->frames[0])), 3900)
        << "the save's current checkpoint is the farther one";
    EXPECT_LT(X(replay->frames[89]), 3800) << "walked back before R";
    EXPECT_FLOAT_EQ(static_cast<float>(X(replay->frames[90])), 3900)
        << "R puts the player back at the respawn point";
    EXPECT_FLOAT_EQ(static_cast<float>(Y(replay->frames[90])), 300);
    ExpectSolvedBehind(replay->dump, 3900, true);
    EXPECT_NEAR((*Objects(replay->dump, "BabyroomDummy.txt")[0])["transform"]["position"][1].number, 235, 1)
        << "on the ledge";
}

// A save of the room with its first checkpoint reached and, if asked, its second.
void WriteSave(const SaveFolder& saves, bool secondReached) {
    std::filesystem::create_directories(saves.Path() / "TalveSaves");
    std::ofstream(saves.Path() / "TalveSaves" / "Babyroom.sav")
        << "3900 0\n3900 300\n"
        << (secondReached ? 1 : 0) << "\n2400 0\n2400 100\n1\nEndCheckpoints\nEndSaves\n";
}

// The room finished from each checkpoint: from the first as key 2 starts a saved room (through
// its loading level), from the second after R.
class BabyroomCheckpoints : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        first = std::make_unique<SaveFolder>();
        WriteSave(*first, false);
        second = std::make_unique<SaveFolder>();
        WriteSave(*second, true);

        loaded = std::make_unique<SimRun>(Simulate(LoadingToBabyroom, 30, first->String(), ""));
        fromFirst = std::make_unique<SimRun>(
            Simulate(LoadingToBabyroom, 3600, first->String(), ScriptPath("babyroom-checkpoint1.script")));
        fromSecond = std::make_unique<SimRun>(
            Simulate(Babyroom, 2900, second->String(), ScriptPath("babyroom-checkpoint2.script")));
    }
    static void TearDownTestSuite() {
        loaded.reset();
        fromFirst.reset();
        fromSecond.reset();
        first.reset();
        second.reset();
    }

    static inline std::unique_ptr<SaveFolder> first, second;
    static inline std::unique_ptr<SimRun> loaded, fromFirst, fromSecond;
};

TEST_F(BabyroomCheckpoints, TheFirstCheckpointFindsThePitFilledAndTheDummyPastIt) {
    const Json& start = loaded->frames[FirstFrameOf(*loaded, Babyroom)];
    EXPECT_FLOAT_EQ(static_cast<float>(X(start)), 2400);
    ExpectSolvedBehind(loaded->dump, 2400, false);
}

TEST_F(BabyroomCheckpoints, TheRoomCanBeFinishedFromEitherCheckpoint) {
    for (const SimRun* run : {fromFirst.get(), fromSecond.get()}) {
        SCOPED_TRACE(run == fromFirst.get() ? "from the first" : "from the second");
        const std::vector<std::string> shown = LevelsShown(*run);
        EXPECT_NE(std::find(shown.begin(), shown.end(), LoadingToCircus), shown.end()) << "the room ended";
        EXPECT_EQ(FramesSending(*run, "NextLevel", Babyroom).size(), 1u);
        EXPECT_FALSE(FramesSending(*run, "BabyAnimation", Babyroom).empty());
    }
    // From the second nothing is clicked: no box ever changes its size again.
    EXPECT_TRUE(FramesSending(*fromSecond, "InstructionsClick", Babyroom).empty());
}

// A fall into each drop on the route, and the way back without R. Each run starts at the room's
// start or at its second checkpoint and ends back on the route.
struct Spot {
    double minX, maxX, y; // the player's centre: x within the range, y within 2
    bool Holds(const Json& frame) const {
        return X(frame) > minX && X(frame) < maxX && std::fabs(Y(frame) - y) < 2;
    }
};

TEST(BabyroomDrops, EveryDropOnTheRouteHasAWayBackOut) {
    struct Case {
        const char* name;
        bool atSecondCheckpoint;
        const char* script;
        long long frames;
        Spot fallen; // where the player is at some frame after the fall
        Spot back;   // where he is at the end
    };
    const Case cases[] = {
        {"into the pit after the dummy, and out by a jump",
         false,
         "20 hold D 560\n20 hold SHIFT 560\n" // the dummy falls in, the player after it
         "700 hold A 60\n702 tap W\n",        // on the box at the pit's bottom: jump out
         820,
         {2000, 2100, -47},
         {1700, 2000, 75}},
        {"into the pit after the dummy, and up on its growing box",
         false,
         "20 hold D 560\n20 hold SHIFT 560\n"
         "700 mouse-world 2180 -160\n705 click left\n" // grow the box both stand on
         "920 hold D 120\n920 hold SHIFT 120\n",       // and push the dummy on over it
         1060,
         {2000, 2100, -47},
         {2300, 2500, 75}},
        {"off the ledge's end ahead of the dummy, and up the step",
         true,
         "5 hold A 20\n30 hold D 700\n38 tap W\n"  // over the dummy and off the ledge, past the step
         "760 hold A 120\n790 tap W\n850 tap W\n", // back up on the step, then on the ledge
         930,
         {6500, 6700, 75},
         {6000, 6200, 275}},
        {"back off the lift's far side, and up on it again",
         true,
         "5 hold A 110\n"                                            // off the grown lift to the floor
         "200 mouse-world 3250 480\n200 click left\n"                // the high block takes the lift's mass
         "420 hold D 25\n480 mouse-world 3525 -30\n480 click left\n" // on the lift: it grows again
         "720 hold D 60\n",                                          // on to the ledge
         800,
         {3300, 3440, 75},
         {3610, 3900, 275}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolder saves;
        if (c.atSecondCheckpoint)
            WriteSave(saves, true);
        const SimRun run = Simulate(Babyroom, c.frames, saves.String(), "", c.script);
        ASSERT_EQ(run.frames.size(), static_cast<size_t>(c.frames));
        EXPECT_TRUE(std::any_of(run.frames.begin(), run.frames.end(), [&](const Json& frame) {
            return c.fallen.Holds(frame);
        })) << "never fell where the case leads";
        EXPECT_TRUE(c.back.Holds(run.frames.back()))
            << "ended at " << X(run.frames.back()) << ", " << Y(run.frames.back());
    }
}

TEST(BabyroomBlocks, TheToyBlocksBesideTheStartStopThePlayerAndCarryHim) {
    // Left from the start against the pile by the wall, then up on its lower block.
    const SimRun run = Simulate(Babyroom, 160, SaveFolder().String(), "", "5 hold A 150\n100 tap W\n");
    EXPECT_GT(X(run.frames[90]), -120 + 25 - 1) << "stopped at the block's side";
    EXPECT_NEAR(Y(run.frames[90]), 75, 1);
    EXPECT_LT(X(run.frames.back()), -120) << "over the pile";
    EXPECT_GT(Y(run.frames.back()), 80 + 75 - 1) << "on the blocks";
    EXPECT_LT(Y(run.frames.back()), 90 + 75 + 5);
}

} // namespace
