// The scripted playthrough of the first slice on the real content: the start screen, the
// loading screen and the whole intro level (tests/fixtures/playthrough/intro.script), then a
// second run that starts the intro level again from the saves the first run wrote.
#include "Json.h"
#include "SimRunner.h"
#include "flow/GameStateManager.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Content = std::string(TALVE_SOURCE_DIR) + "/content";
const std::string Script = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/playthrough/intro.script";
const char* const StartScreen = ".\\Levels\\StartScreen.level";
const char* const LoadingToIntro = ".\\Levels\\LoadingToIntro.level";
const char* const Intro = ".\\Levels\\Intro.level";
const char* const LoadingToStartScreen = ".\\Levels\\LoadingToStartScreen.level";

// The script reaches x > 9000 at about frame 3042; the fade to the next level ends at about
// 3142. Stopping in between keeps the intro level's objects in the dump while it fades.
const long long FramesToFade = 3100;

struct SimRun {
    Json dump;
    std::vector<Json> frames;
    double seconds = 0;
};

SimRun Simulate(const char* level, long long frames, const std::string& saves, const std::string& inputFile,
                const std::string& inputText = "") {
    SimOptions o;
    o.content = Content;
    o.level = level;
    o.frames = frames;
    o.inputFile = inputFile;
    o.inputText = inputText;
    o.saves = saves;
    SimRunner sim(o);
    auto start = std::chrono::steady_clock::now();
    int status = sim.Run();
    SimRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(status, 0) << sim.error;
    run.dump = Json::Parse(sim.dump);
    for (const std::string& line : sim.trace)
        run.frames.push_back(Json::Parse(line));
    return run;
}

// The levels of a run in the order they were shown, one entry per change.
std::vector<std::string> LevelsShown(const SimRun& run) {
    std::vector<std::string> levels;
    for (const Json& frame : run.frames)
        if (levels.empty() || levels.back() != frame["level"].string)
            levels.push_back(frame["level"].string);
    return levels;
}

// Frames (in order) on which the event was sent while the given level was shown.
std::vector<size_t> FramesSending(const SimRun& run, const std::string& event, const std::string& level) {
    std::vector<size_t> found;
    for (size_t f = 0; f < run.frames.size(); ++f) {
        if (run.frames[f]["level"].string != level)
            continue;
        for (const Json& name : run.frames[f]["events"].items)
            if (name.string == event) {
                found.push_back(f);
                break;
            }
    }
    return found;
}

double X(const Json& frame) {
    return frame["playerPosition"][0].number;
}
double Y(const Json& frame) {
    return frame["playerPosition"][1].number;
}

// The objects made from one object file, in id order.
std::vector<const Json*> Objects(const Json& dump, const std::string& file) {
    std::vector<const Json*> found;
    for (const Json& object : dump["objects"].items)
        if (object["name"].string == ".\\Objects\\" + file)
            found.push_back(&object);
    return found;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

class Playthrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        saves = fs::temp_directory_path() / ("talve-playthrough-" + std::to_string(std::random_device{}()));
        fs::remove_all(saves);
        fs::create_directories(saves);
        play = new SimRun(Simulate(StartScreen, FramesToFade, saves.string(), Script));
        // Start the intro level from the first run's saves: walk away, press R, walk on to the end.
        replay =
            new SimRun(Simulate(Intro, 720, saves.string(), "", "10 hold D 60\n90 tap R\n120 hold D 600\n"));
    }
    static void TearDownTestSuite() {
        delete play;
        delete replay;
        play = replay = nullptr;
        std::error_code ignored;
        fs::remove_all(saves, ignored);
    }

    static fs::path saves;
    static SimRun* play;
    static SimRun* replay;
};

fs::path Playthrough::saves;
SimRun* Playthrough::play = nullptr;
SimRun* Playthrough::replay = nullptr;

TEST_F(Playthrough, StartScreenLeadsThroughTheLoadingScreenToTheIntro) {
    ASSERT_EQ(play->frames.size(), static_cast<size_t>(FramesToFade));
    EXPECT_EQ(LevelsShown(*play), (std::vector<std::string>{StartScreen, LoadingToIntro, Intro}));
    EXPECT_EQ(FramesSending(*play, "NextLevel", StartScreen), std::vector<size_t>{30}) << "Space at frame 30";
    for (const Json& frame : play->frames)
        if (frame["level"].string == Intro) {
            EXPECT_FLOAT_EQ(X(frame), 200) << "the intro starts at the player's placed position";
            break;
        }
    std::printf("playthrough: %zu frames in %.2f s, replay: %zu frames in %.2f s\n", play->frames.size(),
                play->seconds, replay->frames.size(), replay->seconds);
}

TEST_F(Playthrough, BothCheckpointsAreReachedInOrderAndSaved) {
    // Each marker flashes once, when its checkpoint becomes the current one.
    std::vector<size_t> flashes = FramesSending(*play, "Flash", Intro);
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_GT(X(play->frames[flashes[0]]), 2300);
    EXPECT_LT(X(play->frames[flashes[0] - 2]), 2300) << "the first checkpoint is reached as it is passed";
    EXPECT_GT(X(play->frames[flashes[1]]), 7000);
    EXPECT_LT(X(play->frames[flashes[1] - 2]), 7000);

    const Json& checkpoints = play->dump["checkpoints"];
    ASSERT_EQ(checkpoints.size(), 2u);
    EXPECT_EQ(checkpoints[0]["triggerX"].number, 7000);
    EXPECT_TRUE(checkpoints[0]["reached"].boolean);
    EXPECT_TRUE(checkpoints[1]["reached"].boolean);
    ASSERT_EQ(play->dump["saveFiles"].size(), 1u);
    EXPECT_EQ(play->dump["saveFiles"][0].string, "Intro.sav");

    EXPECT_EQ(Lines(saves / "TalveSaves" / "Intro.sav"),
              (std::vector<std::string>{"7000 0", "7000 120", "1", "2300 0", "2300 300", "1",
                                        "EndCheckpoints", "EndSaves"}));
}

TEST_F(Playthrough, CratesClickBoxesAndSlideBoxesAreUsed) {
    const Json& dump = play->dump;
    ASSERT_EQ(dump["level"].string, Intro);

    std::vector<const Json*> crates = Objects(dump, "Crate.txt");
    ASSERT_EQ(crates.size(), 2u);
    EXPECT_NEAR((*crates[0])["transform"]["position"][0].number, 1750, 1)
        << "pushed against the ledge at 1800";
    EXPECT_GT((*crates[1])["transform"]["position"][0].number, 3200) << "pulled from 2652 towards 3400";

    std::vector<const Json*> boxes = Objects(dump, "MassBox.txt");
    ASSERT_EQ(boxes.size(), 2u);
    const Json& donor = *boxes[0];
    const Json& clicked = *boxes[1];
    EXPECT_EQ(clicked["clickMass"]["stageIndex"].number, 1);
    EXPECT_EQ(clicked["clickMass"]["reachedStage"].number, 1);
    EXPECT_FALSE(clicked["clickMass"]["changing"].boolean);
    EXPECT_FLOAT_EQ(clicked["transform"]["scale"][0].number, 110);
    EXPECT_FLOAT_EQ(clicked["transform"]["scale"][1].number, 110);
    EXPECT_EQ(donor["clickMass"]["stageIndex"].number, 0);
    EXPECT_FLOAT_EQ(donor["transform"]["scale"][0].number, 60);

    std::vector<const Json*> slides = Objects(dump, "SlideBox.txt");
    ASSERT_EQ(slides.size(), 2u);
    EXPECT_EQ((*slides[0])["slideMass"]["linkPercentage"].number, 1) << "pushed to the end of its track";
    EXPECT_NEAR((*slides[0])["transform"]["position"][0].number, 6200, 2);
    EXPECT_EQ((*slides[1])["slideMass"]["linkPercentage"].number, 0) << "its partner moves the other way";
    EXPECT_FLOAT_EQ((*slides[1])["transform"]["scale"][1].number, 80);

    for (const char* hint : {"InstructionsPush", "InstructionsPull", "InstructionsJump", "InstructionsClick"})
        EXPECT_GT(dump["eventsSent"][hint].number, 0) << hint;
}

TEST_F(Playthrough, PassingX9000SendsNextLevelOnceAndTheLevelFades) {
    std::vector<size_t> sent = FramesSending(*play, "NextLevel", Intro);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_GT(X(play->frames[sent[0]]), 9000);
    EXPECT_LE(X(play->frames[sent[0] - 1]), 9000) << "sent on the first frame past x 9000";

    const Json& dump = play->dump;
    EXPECT_EQ(dump["nextLevel"].string, LoadingToStartScreen);
    EXPECT_FALSE(dump["flags"]["nextLevelArmed"].boolean);
    std::vector<const Json*> fades = Objects(dump, "Transition.txt");
    ASSERT_EQ(fades.size(), 1u);
    double opacity = (*fades[0])["sprite"]["opacity"].number;
    EXPECT_NEAR(opacity, 0.01 * (FramesToFade - 1 - sent[0]), 0.03) << "fading in by 0.01 a frame";
}

TEST_F(Playthrough, RestartingTheIntroPlacesThePlayerAtTheCurrentCheckpoint) {
    ASSERT_EQ(replay->frames.size(), 720u);
    EXPECT_NEAR(X(replay->frames[0]), 7000, 0.01)
        << "loaded from the save: the farther checkpoint is current";
    EXPECT_NEAR(Y(replay->frames[0]), 120, 1);
    EXPECT_GT(X(replay->frames[89]), 7200) << "walked away before R";
    EXPECT_FLOAT_EQ(X(replay->frames[90]), 7000) << "R reloads the level at the respawn point";
    EXPECT_FLOAT_EQ(Y(replay->frames[90]), 120);

    // From there the level still ends: past x 9000 it fades to its next level.
    EXPECT_EQ(FramesSending(*replay, "NextLevel", Intro).size(), 1u);
    EXPECT_EQ(LevelsShown(*replay), (std::vector<std::string>{Intro, LoadingToStartScreen, StartScreen}));
}

} // namespace
