// The scripted playthrough of the circus (tests/fixtures/playthrough/circus.script): from its
// loading level to the end of the cannon act's picture, then a second run that starts the circus
// again from the saves the first run wrote and restarts it at its checkpoint. Further runs finish
// the level from that checkpoint, and fall into each place on the way that a player cannot simply
// walk out of, to find the way back.
#include "PlaythroughRun.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace playthrough;

const char* const LoadingToCircus = ".\\Levels\\LoadingToCircus.level";
const char* const Circus = ".\\Levels\\Circus.level";
const char* const LoadingToForest = ".\\Levels\\LoadingToForest.level";

// "NextLevel" is sent at about frame 3435 and the fade ends at about 3535: stopping in between
// keeps the circus's objects in the dump.
const long long FramesToFade = 3480;

// From the saves: walk back from the checkpoint, press R, and look a few frames later.
const long long ReplayFrames = 66;
const char* const ReplayInput = "10 hold A 40\n60 tap R\n";

class CircusPlaythrough : public LevelPlaythrough<CircusPlaythrough> {
protected:
    static void SetUpTestSuite() {
        Play(LoadingToCircus, FramesToFade, "circus.script", Circus, ReplayFrames, ReplayInput);
    }

    // A save folder holding only the given save of the circus.
    static std::unique_ptr<SaveFolder> SavesWith(const std::vector<std::string>& lines) {
        auto folder = std::make_unique<SaveFolder>();
        std::filesystem::create_directories(folder->Path() / "TalveSaves");
        std::ofstream out(folder->Path() / "TalveSaves" / "Circus.sav");
        for (const std::string& line : lines)
            out << line << '\n';
        return folder;
    }

    static const Json& Brother(const SimRun& run) {
        std::vector<const Json*> found = Objects(run.dump, "Brother.txt");
        static const Json none;
        return found.size() == 1 ? *found[0] : none;
    }
};

TEST_F(CircusPlaythrough, TheLoadingLevelLeadsToTheCircus) {
    ASSERT_EQ(play->frames.size(), static_cast<size_t>(FramesToFade));
    EXPECT_EQ(LevelsShown(*play), (std::vector<std::string>{LoadingToCircus, Circus}));
    const Json& first = play->frames[FirstFrameOf(*play, Circus)];
    EXPECT_FLOAT_EQ(static_cast<float>(X(first)), -1100);
    EXPECT_EQ(play->dump["nextLevel"].string, LoadingToForest);
}

TEST_F(CircusPlaythrough, TheCheckpointIsReachedAndSavedWithTheLionsTag) {
    std::vector<size_t> flashes = FramesSending(*play, "Flash", Circus);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_GT(X(play->frames[flashes[0]]), 4700);
    EXPECT_LT(X(play->frames[flashes[0] - 2]), 4700) << "reached as it is passed";
    ASSERT_EQ(play->dump["saveFiles"].size(), 1u);
    EXPECT_EQ(play->dump["saveFiles"][0].string, "Circus.sav");
    EXPECT_EQ(
        Lines(saves->Path() / "TalveSaves" / "Circus.sav"),
        (std::vector<std::string>{"4700 0", "4700 -60", "1", "EndCheckpoints", "LionOpen", "EndSaves"}));
}

TEST_F(CircusPlaythrough, TheClickBoxLiftsThePlayerAndTheSlideBoxOpensTheLion) {
    const Json& dump = play->dump;
    std::vector<const Json*> boxes = Objects(dump, "MassBox.txt");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ((*boxes[0])["clickMass"]["stageIndex"].number, 0) << "the box in the pit gave its mass";
    EXPECT_EQ((*boxes[1])["clickMass"]["stageIndex"].number, 1);
    EXPECT_FLOAT_EQ(static_cast<float>((*boxes[1])["transform"]["scale"][1].number), 130);

    std::vector<const Json*> slides = Objects(dump, "SlideBox.txt");
    ASSERT_EQ(slides.size(), 1u);
    EXPECT_EQ((*slides[0])["slideMass"]["linkPercentage"].number, 0) << "pushed to the right end";
    EXPECT_NEAR((*slides[0])["transform"]["position"][0].number, 5751, 1);
    // The lion and its jaw stand in their open poses; the mouth opened once.
    std::vector<const Json*> lion = Objects(dump, "CircusLion.txt");
    std::vector<const Json*> jaw = Objects(dump, "CircusLionJaw.txt");
    ASSERT_EQ(lion.size(), 1u);
    ASSERT_EQ(jaw.size(), 1u);
    EXPECT_GT((*lion[0])["transform"]["rotation"].number, 14 * 0.8);
    EXPECT_LT((*jaw[0])["transform"]["rotation"].number, -10 * 0.8);
    EXPECT_EQ(FramesSending(*play, "MouthOpened", Circus).size(), 1u);
}

TEST_F(CircusPlaythrough, TheMagazineStartsTheActAndSixteenPiecesEndTheCircus) {
    // The chain's first sends come in this order.
    std::vector<std::string> chain;
    for (const std::string& e : FirstSends(*play, Circus, {}))
        for (const char* link :
             {"MouthOpened", "MagazineIn", "Shoot", "BulletHit", "PhotoAppears", "NextLevel"})
            if (e == link)
                chain.push_back(e);
    EXPECT_EQ(chain, (std::vector<std::string>{"MouthOpened", "MagazineIn", "Shoot", "BulletHit",
                                               "PhotoAppears", "NextLevel"}));
    std::vector<size_t> in = FramesSending(*play, "MagazineIn", Circus);
    std::vector<size_t> shot = FramesSending(*play, "Shoot", Circus);
    ASSERT_EQ(in.size(), 1u);
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_EQ(shot[0] - in[0], 60u) << "the cannon rolls for 60 updates and fires in the 61st";

    const Json& dump = play->dump;
    std::vector<const Json*> magazine = Objects(dump, "CircusMagazine.txt");
    ASSERT_EQ(magazine.size(), 1u);
    EXPECT_GT((*magazine[0])["transform"]["position"][0].number, 9000);
    EXPECT_LT((*magazine[0])["transform"]["position"][1].number, 100);
    EXPECT_EQ((*magazine[0])["sprite"]["zOrder"].number, -1500) << "sent behind the scene";
    std::vector<const Json*> gun = Objects(dump, "CircusGun.txt");
    ASSERT_EQ(gun.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>((*gun[0])["transform"]["position"][0].number), 9230 + 300);
    EXPECT_TRUE(dump["camera"]["targetMode"].boolean) << "the camera follows the act's path";

    // Every piece has reached its own cell of the 4 x 4 picture, fully opaque.
    std::vector<const Json*> pieces = Objects(dump, "CircusPicture.txt");
    ASSERT_EQ(pieces.size(), 16u);
    std::set<std::pair<int, int>> cells;
    for (const Json* piece : pieces) {
        const double x = (*piece)["transform"]["position"][0].number;
        const double y = (*piece)["transform"]["position"][1].number;
        const int col = static_cast<int>(std::lround((x - 9780) / 180));
        const int row = static_cast<int>(std::lround((380 - y) / 120));
        EXPECT_NEAR(x, 9780 + col * 180, 0.01);
        EXPECT_NEAR(y, 380 - row * 120, 0.01);
        EXPECT_FLOAT_EQ(static_cast<float>((*piece)["transform"]["rotation"].number), 0);
        EXPECT_FLOAT_EQ(static_cast<float>((*piece)["sprite"]["opacity"].number), 1);
        cells.insert({col, row});
    }
    EXPECT_EQ(cells.size(), 16u);
    EXPECT_EQ(*cells.begin(), std::make_pair(0, 0));
    EXPECT_EQ(*cells.rbegin(), std::make_pair(3, 3));
    EXPECT_EQ(FramesSending(*play, "NextLevel", Circus).size(), 1u) << "only the 16th finished path sends it";
    EXPECT_EQ(dump["storyCounters"]["part1Finished"].number, 16);
}

TEST_F(CircusPlaythrough, TheBrotherReachesTheEndOfHisRoute) {
    // He points from the plank at x 8900 towards the cannon, and his marks show the way he came:
    // the platform (4), the drop (6), the tightrope (11), the stage (15, 17, 18) and the plank (19).
    const Json& brother = Brother(*play);
    ASSERT_FALSE(brother.IsNull());
    const Json& machine = brother["behaviors"]["BrotherBehavior"];
    EXPECT_NEAR(brother["transform"]["position"][0].number, 8900, 10);
    EXPECT_NEAR(brother["transform"]["position"][1].number, 450, 2);
    EXPECT_EQ(machine["action"].number, 6) << "signalling";
    EXPECT_EQ(machine["goal"]["x"].number, 9000);
    std::vector<int> marks;
    const Json& waypoints = play->dump["waypoints"];
    for (size_t i = 0; i < waypoints.size(); ++i)
        if (waypoints[i]["visited"].boolean)
            marks.push_back(static_cast<int>(i));
    EXPECT_EQ(marks, (std::vector<int>{4, 6, 11, 15, 17, 18, 19, 23}));
}

TEST_F(CircusPlaythrough, TheBrotherDismountsFromTheTightropeOntoHisWaypointAndWalksOn) {
    // The rope ends where his run off it lands him within reach of his waypoint at x 6300 (the
    // mat), so he walks on to the right at once instead of turning back to it.
    SaveFolder folder;
    SimRun run = Simulate(LoadingToCircus, 2072, folder.String(), ScriptPath("circus.script"));
    const Json& brother = Brother(run);
    ASSERT_FALSE(brother.IsNull());
    const Json& machine = brother["behaviors"]["BrotherBehavior"];
    EXPECT_NEAR(brother["transform"]["position"][0].number, 6300, 30);
    EXPECT_NEAR(brother["transform"]["position"][1].number, -172 + 83.75, 2) << "down on the ground";
    EXPECT_TRUE(machine["onFloor"].boolean);
    EXPECT_EQ(machine["action"].number, 5) << "walking out towards x 6500";
    EXPECT_GT(brother["physics"]["velocity"][0].number, 0);
}

TEST_F(CircusPlaythrough, RestartingAtTheCheckpointPutsTheBrotherOnTheTightrope) {
    ASSERT_EQ(replay->frames.size(), static_cast<size_t>(ReplayFrames));
    EXPECT_FLOAT_EQ(static_cast<float>(X(replay->frames[0])), 4700) << "the save's checkpoint is current";
    EXPECT_LT(X(replay->frames[59]), 4600) << "walked back before R";
    EXPECT_FLOAT_EQ(static_cast<float>(X(replay->frames[60])), 4700)
        << "R puts the player back at the respawn point";
    EXPECT_FLOAT_EQ(static_cast<float>(Y(replay->frames[60])), -60);

    // Progress 1 sends the brother from his start straight to the tightrope's first waypoint.
    const Json& brother = Brother(*replay);
    ASSERT_FALSE(brother.IsNull());
    EXPECT_NEAR(brother["transform"]["position"][0].number, 5700, 3);
    EXPECT_NEAR(brother["transform"]["position"][1].number, 530, 1);
    EXPECT_EQ(brother["behaviors"]["BrotherBehavior"]["currentWaypoint"]["x"].number, 5700);
    // The saved tag flips the slide box at load, so the lion is open again at once.
    std::vector<const Json*> slides = Objects(replay->dump, "SlideBox.txt");
    ASSERT_EQ(slides.size(), 1u);
    EXPECT_EQ((*slides[0])["slideMass"]["linkPercentage"].number, 0);
    EXPECT_GT((*Objects(replay->dump, "CircusLion.txt")[0])["transform"]["rotation"].number, 14 * 0.8);
}

TEST_F(CircusPlaythrough, TheRestartLeavesEveryPuzzleObjectAheadOfTheCheckpointInItsSolvedState) {
    // After R at the checkpoint, what the rest of the level needs stands beyond the respawn
    // point: the slide box at the right end of its track (the lion open), the ammunition box
    // where it started. The click boxes behind it belong to the platform, which is passed.
    const Json& dump = replay->dump;
    const double respawn = dump["respawnPoint"][0].number;
    ASSERT_FLOAT_EQ(static_cast<float>(respawn), 4700);
    std::vector<const Json*> slides = Objects(dump, "SlideBox.txt");
    std::vector<const Json*> magazine = Objects(dump, "CircusMagazine.txt");
    ASSERT_EQ(slides.size(), 1u);
    ASSERT_EQ(magazine.size(), 1u);
    EXPECT_GT((*slides[0])["transform"]["position"][0].number - 50, respawn);
    EXPECT_NEAR((*slides[0])["transform"]["position"][0].number, 5751, 1);
    EXPECT_GT((*magazine[0])["transform"]["position"][0].number - 45, respawn);
    EXPECT_LT((*magazine[0])["transform"]["position"][0].number, 9000) << "not yet in the breech";
}

TEST_F(CircusPlaythrough, FromTheCheckpointTheLevelIsFinishedWithoutSolvingTheLionAgain) {
    std::unique_ptr<SaveFolder> folder = SavesWith(Lines(saves->Path() / "TalveSaves" / "Circus.sav"));
    SimRun run = Simulate(Circus, 1560, folder->String(), ScriptPath("circus-checkpoint.script"));
    ASSERT_EQ(run.frames.size(), 1560u);
    EXPECT_FLOAT_EQ(static_cast<float>(X(run.frames[5])), 4700) << "R puts the player at the checkpoint";
    EXPECT_TRUE(FramesSending(run, "MouthClosed", Circus).empty()) << "the slide box is never touched";
    std::vector<size_t> in = FramesSending(run, "MagazineIn", Circus);
    std::vector<size_t> shot = FramesSending(run, "Shoot", Circus);
    ASSERT_EQ(in.size(), 1u);
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_EQ(FramesSending(run, "NextLevel", Circus).size(), 1u);
    EXPECT_GT(X(run.frames[in[0]]), 8800) << "pushed in by the player, down at the cannon";
    EXPECT_LT(Y(run.frames[in[0]]), -90);

    // The drum roll the magazine starts lasts the cannon's 60 frames: it plays until just before
    // the shot and has ended when the gun's shot sounds.
    auto sounds = [&](long long frames) {
        std::unique_ptr<SaveFolder> again = SavesWith(Lines(saves->Path() / "TalveSaves" / "Circus.sav"));
        SimRun part = Simulate(Circus, frames, again->String(), ScriptPath("circus-checkpoint.script"));
        const Json& magazine = *Objects(part.dump, "CircusMagazine.txt").at(0);
        const Json& gun = *Objects(part.dump, "CircusGun.txt").at(0);
        return std::make_pair(magazine["audio"]["TimbalDisparo2.wma"]["playing"].boolean,
                              gun["audio"]["Shot.wav"]["playing"].boolean);
    };
    EXPECT_EQ(sounds(static_cast<long long>(shot[0]) - 5), std::make_pair(true, false));
    EXPECT_EQ(sounds(static_cast<long long>(shot[0]) + 3), std::make_pair(false, true));
}

TEST_F(CircusPlaythrough, AFallIntoTheEmptiedPitIsJumpedOutOf) {
    // The original script up to the click, then back left into the pit whose box gave its mass.
    std::string input = ShiftScript(ReadText(ScriptPath("circus.script")), 0, 1110);
    input += "1170 hold A 85\n1300 tap W\n1301 hold A 40\n";
    SaveFolder folder;
    SimRun run = Simulate(LoadingToCircus, 1400, folder.String(), "", input);
    ASSERT_EQ(run.frames.size(), 1400u);
    EXPECT_NEAR(X(run.frames[1295]), 3215, 65) << "in the pit";
    EXPECT_NEAR(Y(run.frames[1295]), -292 + 60 + 75, 2) << "standing on the shrunk box";
    EXPECT_LT(X(run.frames.back()), 3150 - 25) << "out on the floor to its left";
    EXPECT_NEAR(Y(run.frames.back()), -172 + 75, 2);
}

TEST_F(CircusPlaythrough, DownAtTheCannonWithTheMouthShutTheStepsLeadBackToTheLion) {
    // The checkpoint reached, the lion not yet opened.
    std::unique_ptr<SaveFolder> folder = SavesWith({"4700 0", "4700 -60", "1", "EndCheckpoints", "EndSaves"});
    SimRun run = Simulate(Circus, 2560, folder->String(), ScriptPath("circus-mouth-shut.script"));
    ASSERT_EQ(run.frames.size(), 2560u);
    std::vector<size_t> opened = FramesSending(run, "MouthOpened", Circus);
    std::vector<size_t> in = FramesSending(run, "MagazineIn", Circus);
    ASSERT_EQ(in.size(), 1u);
    ASSERT_EQ(opened.size(), 1u);

    // Down on the ground beside the cannon with the ammunition pushed in and nothing happening...
    EXPECT_GT(X(run.frames[1240]), 9000);
    EXPECT_NEAR(Y(run.frames[1240]), -97, 1);
    // ...then up the steps onto the stage again, and on the way down its other side...
    EXPECT_GT(Y(run.frames[1740]), 337 + 75) << "above the stage, on or over the big drum";
    EXPECT_LT(X(run.frames[1900]), 7400);
    // ...and back at the slide box: pushing it opens the mouth, and the ammunition that waits in
    // the breech goes in at that moment.
    EXPECT_LT(X(run.frames[opened[0]]), 5800);
    EXPECT_EQ(in[0], opened[0]);
}

} // namespace
