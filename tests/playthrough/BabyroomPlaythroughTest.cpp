// The scripted playthrough of the baby room (tests/fixtures/playthrough/babyroom.script): from its
// loading level to the end of its closing picture, then a second run that starts the room again
// from the saves the first run wrote.
#include "PlaythroughRun.h"

#include <algorithm>
#include <cmath>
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

// "NextLevel" is sent at about frame 4068 and the fade ends at about 4168: stopping in between
// keeps the room's objects in the dump.
const long long FramesToFade = 4100;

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
    EXPECT_FLOAT_EQ(X(first), 200);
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
    EXPECT_FLOAT_EQ(pit["transform"]["scale"][1].number, 200);
    EXPECT_NEAR(pit["transform"]["position"][1].number + 100, 0, 1) << "flush with the floor";
    EXPECT_EQ(lift["clickMass"]["stageIndex"].number, 1);
    EXPECT_FLOAT_EQ(lift["transform"]["scale"][1].number, 260);
    EXPECT_NEAR(lift["transform"]["position"][1].number + 130, 200, 1) << "level with the ledge";
    for (const Json* donor : {boxes[1], boxes[3]}) {
        EXPECT_EQ((*donor)["clickMass"]["stageIndex"].number, 0) << "gave its mass away";
        EXPECT_FLOAT_EQ((*donor)["transform"]["scale"][0].number, 60);
    }
    // The dummy is pushed from the start, then pulled from the foot of the ledge.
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
        EXPECT_FLOAT_EQ((*piece)["transform"]["rotation"].number, 0);
        EXPECT_FLOAT_EQ((*piece)["sprite"]["opacity"].number, 1);
        cells.insert({col, row});
    }
    EXPECT_EQ(cells.size(), 52u);
    EXPECT_EQ(*cells.begin(), std::make_pair(0, 0));
    EXPECT_EQ(*cells.rbegin(), std::make_pair(12, 3));

    std::vector<size_t> end = FramesSending(*play, "NextLevel", Babyroom);
    ASSERT_EQ(end.size(), 1u) << "only the 52nd finished path sends it";
    EXPECT_EQ(dump["storyCounters"]["babyroomFinished"].number, 52);
    EXPECT_NEAR((end[0] - calm.front()) / 60.0, 5.0, 0.1) << "the picture takes five seconds";
}

TEST_F(BabyroomPlaythrough, RestartingAtTheLaterCheckpointStartsThePuzzlesOver) {
    ASSERT_EQ(replay->frames.size(), 150u);
    EXPECT_FLOAT_EQ(X(replay->frames[0]), 3900) << "the save's current checkpoint is the farther one";
    EXPECT_LT(X(replay->frames[89]), 3800) << "walked back before R";
    EXPECT_FLOAT_EQ(X(replay->frames[90]), 3900) << "R puts the player back at the respawn point";
    EXPECT_FLOAT_EQ(Y(replay->frames[90]), 300);
    // The room itself is read again: the dummy waits at its start, the lift is small.
    std::vector<const Json*> dummies = Objects(replay->dump, "BabyroomDummy.txt");
    ASSERT_EQ(dummies.size(), 1u);
    EXPECT_FLOAT_EQ((*dummies[0])["transform"]["position"][0].number, 700);
    EXPECT_EQ((*Objects(replay->dump, "MassBox.txt")[2])["clickMass"]["stageIndex"].number, 0);
}

} // namespace
