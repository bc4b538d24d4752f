// The scripted playthrough of the game's opening on the real content: the start screen, the
// loading screen and the whole intro level with its opening credits
// (tests/fixtures/playthrough/intro.script), then a second run that starts the intro level again
// from the saves the first run wrote.
#include "PlaythroughRun.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace playthrough;
namespace fs = std::filesystem;

const std::string Script = ScriptPath("intro.script");
const char* const StartScreen = ".\\Levels\\StartScreen.level";
const char* const LoadingToIntro = ".\\Levels\\LoadingToIntro.level";
const char* const Intro = ".\\Levels\\Intro.level";
const char* const LoadingToBabyroom = ".\\Levels\\LoadingToBabyroom.level";
const char* const Babyroom = ".\\Levels\\Babyroom.level";

// The script reaches x > 9000 at about frame 3842; the fade to the next level ends at about
// 3942. Stopping in between keeps the intro level's objects in the dump while it fades.
const long long FramesToFade = 3900;

// The tests share two runs, made once for the suite because each one plays thousands or hundreds
// of frames; the tests only read them. The order matters: the first run has to write its
// checkpoints into the save folder before the second starts the intro level from the same folder.
class Playthrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new SaveFolder;
        saves = folder->Path();
        play = new SimRun(Simulate(StartScreen, FramesToFade, saves.string(), Script));
        // Start the intro level from the first run's saves: walk away, press R, walk on to the end.
        replay =
            new SimRun(Simulate(Intro, 720, saves.string(), "", "10 hold D 60\n90 tap R\n120 hold D 600\n"));
    }
    // The folder goes last, and deleting it also removes the save files from disk.
    static void TearDownTestSuite() {
        delete play;
        delete replay;
        delete folder;
        play = replay = nullptr;
        folder = nullptr;
    }

    static SaveFolder* folder;
    static fs::path saves;
    static SimRun* play;
    static SimRun* replay;
};

SaveFolder* Playthrough::folder = nullptr;
fs::path Playthrough::saves;
SimRun* Playthrough::play = nullptr;
SimRun* Playthrough::replay = nullptr;

TEST_F(Playthrough, StartScreenLeadsThroughTheLoadingScreenToTheIntro) {
    ASSERT_EQ(play->frames.size(), static_cast<size_t>(FramesToFade));
    EXPECT_EQ(LevelsShown(*play), (std::vector<std::string>{StartScreen, LoadingToIntro, Intro}));
    // The list must equal {30}, so a second send on the start screen would fail as well as a late
    // one.
    EXPECT_EQ(FramesSending(*play, "NextLevel", StartScreen), std::vector<size_t>{30}) << "Space at frame 30";
    for (const Json& frame : play->frames)
        if (frame["level"].string == Intro) {
            // Only the first intro frame is compared, since the player starts moving after it; the
            // break below leaves the loop there.
            EXPECT_FLOAT_EQ(static_cast<float>(X(frame)), 200)
                << "the intro starts at the player's placed position";
            break;
        }
    std::printf("playthrough: %zu frames in %.2f s, replay: %zu frames in %.2f s\n", play->frames.size(),
                play->seconds, replay->frames.size(), replay->seconds);
}

TEST_F(Playthrough, FallingIntoTheIntroPlaysTheOpeningCreditsOnce) {
    std::vector<size_t> start = FramesSending(*play, "GameStart", Intro);
    ASSERT_EQ(start.size(), 1u) << "the credits start once, however long the player stays in the band";
    // The frame before this one exists, because the run opens on the start screen and the event is
    // looked for only in the intro.
    const Json& trigger = play->frames[start[0]];
    EXPECT_GE(Y(trigger), 1800);
    EXPECT_LE(Y(trigger), 1850);
    EXPECT_GT(Y(play->frames[start[0] - 1]), 1850) << "sent in the first frame inside the band";

    // The scene holds the player in the air until the sixth credit has finished its path.
    size_t end = start[0];
    // Stops at the first frame that is no longer a cut-scene, so end - 1 is the last frame of the
    // credits and end - start[0] is their length in frames.
    while (end < play->frames.size() && play->frames[end]["cutscene"].boolean)
        ++end;
    ASSERT_LT(end, play->frames.size()) << "the credits end by themselves";
    // At 60 frames a second 8.5 s are 510 frames, and the tolerance of 0.2 s allows 12 frames
    // either way.
    EXPECT_NEAR(static_cast<double>(end - start[0]) / 60.0, 8.5, 0.2) << "the last credit's path lasts 8.5 s";
    EXPECT_FLOAT_EQ(static_cast<float>(Y(play->frames[end - 1])), static_cast<float>(Y(trigger)))
        << "no fall during the credits";
    // Two seconds after the credits, long enough for the fall to bring the player from the band at
    // 1800 to below 1000.
    EXPECT_LT(Y(play->frames[end + 120]), 1000) << "the fall goes on afterwards";

    EXPECT_EQ(play->dump["storyCounters"]["creditsLeft"].number, 6) << "ready for the next time";
    std::vector<const Json*> credits = Objects(play->dump, "Credit.txt");
    ASSERT_EQ(credits.size(), 6u);
    for (const Json* credit : credits)
        EXPECT_EQ((*credit)["sprite"]["opacity"].number, 0) << "every credit has faded out";
}

TEST_F(Playthrough, BothCheckpointsAreReachedInOrderAndSaved) {
    // Each marker flashes once, when its checkpoint becomes the current one.
    std::vector<size_t> flashes = FramesSending(*play, "Flash", Intro);
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_GT(X(play->frames[flashes[0]]), 2300);
    // Looking two frames back lets the flash come either on the frame that crosses the trigger or
    // on the one after it.
    EXPECT_LT(X(play->frames[flashes[0] - 2]), 2300) << "the first checkpoint is reached as it is passed";
    EXPECT_GT(X(play->frames[flashes[1]]), 7000);
    EXPECT_LT(X(play->frames[flashes[1] - 2]), 7000);

    const Json& checkpoints = play->dump["checkpoints"];
    ASSERT_EQ(checkpoints.size(), 2u);
    // The checkpoints are listed with the farther one first, the reverse of the order in which the
    // player reaches them. The save file below keeps the same order.
    EXPECT_EQ(checkpoints[0]["triggerX"].number, 7000);
    EXPECT_TRUE(checkpoints[0]["reached"].boolean);
    EXPECT_TRUE(checkpoints[1]["reached"].boolean);
    ASSERT_EQ(play->dump["saveFiles"].size(), 1u);
    EXPECT_EQ(play->dump["saveFiles"][0].string, "Intro.sav");

    // The whole list is compared, so a missing, extra or reordered line fails. The point 7000 120
    // is where the replay test expects the player to be placed.
    EXPECT_EQ(Lines(saves / "TalveSaves" / "Intro.sav"),
              (std::vector<std::string>{"7000 0", "7000 120", "1", "2300 0", "2300 300", "1",
                                        "EndCheckpoints", "EndSaves"}));
}

TEST_F(Playthrough, CratesClickBoxesAndSlideBoxesAreUsed) {
    const Json& dump = play->dump;
    // The dump describes the last frame only, so the object checks below mean something only while
    // the intro is still the level shown.
    ASSERT_EQ(dump["level"].string, Intro);

    std::vector<const Json*> crates = Objects(dump, "Crate.txt");
    ASSERT_EQ(crates.size(), 2u);
    EXPECT_NEAR((*crates[0])["transform"]["position"][0].number, 1750, 1)
        << "pushed against the ledge at 1800";
    EXPECT_GT((*crates[1])["transform"]["position"][0].number, 3200) << "pulled from 2652 towards 3400";

    std::vector<const Json*> boxes = Objects(dump, "MassBox.txt");
    ASSERT_EQ(boxes.size(), 2u);
    // Objects come in id order, so the first box is the one left small, at stage 0 and scale 60,
    // and the second is the one grown to stage 1 and scale 110.
    const Json& donor = *boxes[0];
    const Json& clicked = *boxes[1];
    EXPECT_EQ(clicked["clickMass"]["stageIndex"].number, 1);
    EXPECT_EQ(clicked["clickMass"]["reachedStage"].number, 1);
    EXPECT_FALSE(clicked["clickMass"]["changing"].boolean);
    EXPECT_FLOAT_EQ(static_cast<float>(clicked["transform"]["scale"][0].number), 110);
    EXPECT_FLOAT_EQ(static_cast<float>(clicked["transform"]["scale"][1].number), 110);
    EXPECT_EQ(donor["clickMass"]["stageIndex"].number, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(donor["transform"]["scale"][0].number), 60);

    std::vector<const Json*> slides = Objects(dump, "SlideBox.txt");
    ASSERT_EQ(slides.size(), 2u);
    // The two slide boxes are linked: when one stands at 1, the end of its track, its partner
    // stands at 0.
    EXPECT_EQ((*slides[0])["slideMass"]["linkPercentage"].number, 1) << "pushed to the end of its track";
    EXPECT_NEAR((*slides[0])["transform"]["position"][0].number, 6200, 2);
    EXPECT_EQ((*slides[1])["slideMass"]["linkPercentage"].number, 0) << "its partner moves the other way";
    EXPECT_FLOAT_EQ(static_cast<float>((*slides[1])["transform"]["scale"][1].number), 80);

    // These counters cover the run as a whole, so it is enough that each hint was sent at least
    // once; when it was sent is not checked.
    for (const char* hint : {"InstructionsPush", "InstructionsPull", "InstructionsJump", "InstructionsClick"})
        EXPECT_GT(dump["eventsSent"][hint].number, 0) << hint;
}

TEST_F(Playthrough, PassingX9000SendsNextLevelOnceAndTheLevelFades) {
    std::vector<size_t> sent = FramesSending(*play, "NextLevel", Intro);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_GT(X(play->frames[sent[0]]), 9000);
    EXPECT_LE(X(play->frames[sent[0] - 1]), 9000) << "sent on the first frame past x 9000";

    const Json& dump = play->dump;
    EXPECT_EQ(dump["nextLevel"].string, LoadingToBabyroom);
    EXPECT_FALSE(dump["flags"]["nextLevelArmed"].boolean);
    std::vector<const Json*> fades = Objects(dump, "Transition.txt");
    ASSERT_EQ(fades.size(), 1u);
    double opacity = (*fades[0])["sprite"]["opacity"].number;
    // The last frame has index FramesToFade - 1. If the event is sent on frame 3842, 57 frames
    // follow and the opacity should be about 0.57; the tolerance of 0.03 is worth three frames.
    EXPECT_NEAR(opacity, 0.01 * static_cast<double>(FramesToFade - 1 - sent[0]), 0.03)
        << "fading in by 0.01 a frame";
}

TEST_F(Playthrough, RestartingTheIntroPlacesThePlayerAtTheCurrentCheckpoint) {
    ASSERT_EQ(replay->frames.size(), 720u);
    EXPECT_NEAR(X(replay->frames[0]), 7000, 0.01)
        << "loaded from the save: the farther checkpoint is current";
    EXPECT_NEAR(Y(replay->frames[0]), 120, 1);
    // Frame 89 is the last one before R is tapped on frame 90. It shows that the player had really
    // left the respawn point, so being back at 7000 on the next frame can only come from the
    // reload.
    EXPECT_GT(X(replay->frames[89]), 7200) << "walked away before R";
    EXPECT_FLOAT_EQ(static_cast<float>(X(replay->frames[90])), 7000)
        << "R reloads the level at the respawn point";
    EXPECT_FLOAT_EQ(static_cast<float>(Y(replay->frames[90])), 120);

    // From there the level still ends: past x 9000 it fades to its next level.
    EXPECT_EQ(FramesSending(*replay, "NextLevel", Intro).size(), 1u);
    // The reload by R adds no second Intro entry, because LevelsShown records only changes of
    // name. The 720 frames are enough to pass through the loading screen and reach the next level.
    EXPECT_EQ(LevelsShown(*replay), (std::vector<std::string>{Intro, LoadingToBabyroom, Babyroom}));
}

} // namespace
