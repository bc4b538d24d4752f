// One run of the whole game, from the splash screen through every level back to the start
// screen, each level played by its own script. A script counts its frames from its level's
// loading level (the intro's from the start screen); the run places each script at the frame
// its level comes up, which the level's own run measures first.
#include "PlaythroughRun.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace playthrough;

const std::string L = ".\\Levels\\";

// A stretch of the game: the level it starts on, its script, and the level that shows once it
// is over.
struct Segment {
    std::string first;
    std::string script;
    std::string next;
};

const std::vector<Segment>& Segments() {
    static const std::vector<Segment> segments = {
        {L + "StartScreen.level", "intro.script", L + "LoadingToBabyroom.level"},
        {L + "LoadingToBabyroom.level", "babyroom.script", L + "LoadingToCircus.level"},
        {L + "LoadingToCircus.level", "circus.script", L + "LoadingToForest.level"},
        {L + "LoadingToForest.level", "forest.script", L + "LoadingToEnd.level"},
        {L + "LoadingToEnd.level", "end.script", L + "StartScreen.level"},
    };
    return segments;
}

std::string InputOf(const Segment& s) {
    return ReadText(ScriptPath(s.script));
}

// The frames from the segment's first level to its next, played alone and without saves, as it
// is in the game. Runs that stop too early are repeated twice as long.
long long LengthAlone(const Segment& s) {
    for (long long frames = 4000; frames <= 32000; frames *= 2) {
        const SaveFolder own;
        const long long length = FirstFrameShowing(s.next, s.first.c_str(), frames, own.String(), InputOf(s));
        if (length > 0)
            return length;
    }
    return -1;
}

class WholeGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The splash screen needs no input: it leads to the start screen by itself.
        const SimRun splash = Simulate((L + "Halvane.level").c_str(), 600, SaveFolder().String(), "");
        long long at = FirstFrameOf(splash, L + "StartScreen.level");
        std::string input;
        for (const Segment& s : Segments()) {
            starts.push_back(at);
            const long long length = LengthAlone(s);
            ASSERT_GT(length, 0) << s.first << " never reaches " << s.next;
            input += ShiftScript(InputOf(s), at, length);
            at += length;
        }
        starts.push_back(at);
        saves = new SaveFolder;
        game = new SimRun(Simulate((L + "Halvane.level").c_str(), at + 30, saves->String(), "", input));
    }
    static void TearDownTestSuite() {
        delete game;
        delete saves;
        game = nullptr;
        saves = nullptr;
    }

    static std::vector<long long> starts; // the frame each segment starts at, then the run's end
    static SaveFolder* saves;
    static SimRun* game;
};

std::vector<long long> WholeGame::starts;
SaveFolder* WholeGame::saves = nullptr;
SimRun* WholeGame::game = nullptr;

TEST_F(WholeGame, PlaysFromTheSplashThroughEveryLevelBackToTheStartScreen) {
    ASSERT_TRUE(game);
    std::vector<std::string> expected;
    for (const char* level : {"Halvane", "StartScreen", "LoadingToIntro", "Intro", "LoadingToBabyroom",
                              "Babyroom", "LoadingToCircus", "Circus", "LoadingToForest", "Forest",
                              "LoadingToEnd", "End", "LoadingToStartScreen", "StartScreen"})
        expected.push_back(L + level + ".level");
    EXPECT_EQ(LevelsShown(*game), expected);
    std::printf("whole game: %zu frames (%.1f minutes of play) in %.2f s\n", game->frames.size(),
                static_cast<double>(game->frames.size()) / 3600.0, game->seconds);
}

TEST_F(WholeGame, EachLevelTakesAsLongInTheGameAsOnItsOwn) {
    ASSERT_TRUE(game);
    for (size_t i = 0; i < Segments().size(); ++i) {
        const Segment& s = Segments()[i];
        EXPECT_EQ(game->frames[starts[i]]["level"].string, s.first);
        // The next segment's first level appears exactly where the level's own run put it.
        ASSERT_LT(starts[i + 1], static_cast<long long>(game->frames.size()));
        EXPECT_EQ(game->frames[starts[i + 1]]["level"].string, s.next) << "after " << s.first;
        EXPECT_NE(game->frames[starts[i + 1] - 1]["level"].string, s.next) << "after " << s.first;
    }
}

TEST_F(WholeGame, EveryScriptedLevelEndsByItsOwnStoryAndKeepsItsSave) {
    ASSERT_TRUE(game);
    const std::string intro = L + "Intro.level", babyroom = L + "Babyroom.level", circus = L + "Circus.level";
    const std::string forest = L + "Forest.level", end = L + "End.level";
    EXPECT_EQ(FramesSending(*game, "GameStart", intro).size(), 1u);
    EXPECT_EQ(FramesSending(*game, "NextLevel", intro).size(), 1u);
    EXPECT_FALSE(FramesSending(*game, "BabyAnimation", babyroom).empty());
    EXPECT_EQ(FramesSending(*game, "NextLevel", babyroom).size(), 1u);
    EXPECT_FALSE(FramesSending(*game, "MagazineIn", circus).empty());
    EXPECT_EQ(FramesSending(*game, "NextLevel", circus).size(), 1u);
    EXPECT_FALSE(FramesSending(*game, "Flash2", forest).empty());
    EXPECT_FALSE(FramesSending(*game, "NextLevel", forest).empty());
    const std::vector<size_t> fall = FramesSending(*game, "NextLevel", end);
    ASSERT_FALSE(fall.empty());
    EXPECT_LT(Y(game->frames[fall[0]]), -16000);

    std::vector<std::string> files;
    for (const Json& f : game->dump["saveFiles"].items)
        files.push_back(f.string);
    EXPECT_EQ(files,
              (std::vector<std::string>{"Babyroom.sav", "Circus.sav", "End.sav", "Forest.sav", "Intro.sav"}));
}

// The number keys lead to each level's loading level from wherever the player is, and each
// loading level goes straight on to its level.
TEST(Shortcuts, EachNumberKeyReachesItsLevelThroughItsLoadingLevel) {
    const SaveFolder saves;
    const SimRun run = Simulate(".\\Levels\\StartScreen.level", 160, saves.String(), "",
                                "10 tap 2\n40 tap 3\n70 tap 4\n100 tap 5\n130 tap 1\n");
    std::vector<std::string> expected = {".\\Levels\\StartScreen.level"};
    for (const char* level : {"Babyroom", "Circus", "Forest", "End", "Intro"}) {
        expected.push_back(std::string(".\\Levels\\LoadingTo") + level + ".level");
        expected.push_back(std::string(".\\Levels\\") + level + ".level");
    }
    EXPECT_EQ(LevelsShown(run), expected);
    EXPECT_EQ(run.frames[11]["level"].string, ".\\Levels\\LoadingToBabyroom.level")
        << "one frame after the key";
    EXPECT_EQ(run.frames[12]["level"].string, ".\\Levels\\Babyroom.level") << "and the level in the next";
}

} // namespace
