// Enter on the start screen continues at the loading level of the level saved last.
#include "support/HeadlessGame.h"

#include "SimRunner.h"
#include "engine/InputManager.h"
#include "flow/GameStateManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Save {
    const char* file;
    int ageSeconds; // how long ago it was written
};

class Continue : public testing::Test {
protected:
    // Writes the saves, then runs `frames` frames of the start screen with `keys` pressed; the
    // level requested afterwards. A key tapped in frame F acts in that frame.
    std::string RequestedAfter(const std::vector<Save>& saves, const std::string& keys, int frames = 2) {
        game = std::make_unique<HeadlessGame>(keys, HeadlessGame::StartScreen);
        fs::path folder = game->saves / "TalveSaves";
        fs::create_directories(folder);
        auto now = fs::file_time_type::clock::now();
        for (const Save& s : saves) {
            std::ofstream(folder / s.file) << "EndCheckpoints\nEndSaves\n";
            fs::last_write_time(folder / s.file, now - std::chrono::seconds(s.ageSeconds));
        }
        game->Start();
        game->Frames(frames);
        return gGameStateManager->requestedLevelName;
    }

    std::unique_ptr<HeadlessGame> game;
};

struct ContinueCase {
    std::vector<Save> saves;
    const char* expected;
};

TEST_F(Continue, EnterGoesToTheLoadingLevelOfTheLevelSavedLast) {
    const ContinueCase cases[] = {
        {{}, HeadlessGame::StartScreen},
        {{{"Intro.sav", 100}}, ".\\Levels\\LoadingToIntro.level"},
        {{{"Intro.sav", 100}, {"Circus.sav", 50}}, ".\\Levels\\LoadingToCircus.level"},
        {{{"Intro.sav", 50}, {"Circus.sav", 100}, {"Forest.sav", 3000}}, ".\\Levels\\LoadingToIntro.level"},
        {{{"End.sav", 10}, {"Babyroom.sav", 20}}, ".\\Levels\\LoadingToEnd.level"},
        // Saves of levels no loading level leads to are not places to continue from.
        {{{"Custom.sav", 10}, {"LoadingToIntro.sav", 5}}, HeadlessGame::StartScreen},
        {{{"Custom.sav", 10}, {"Forest.sav", 500}}, ".\\Levels\\LoadingToForest.level"},
    };
    for (const ContinueCase& c : cases) {
        std::string saves;
        for (const Save& s : c.saves)
            saves += std::string(s.file) + " ";
        EXPECT_EQ(RequestedAfter(c.saves, "1 tap ENTER\n"), c.expected) << "saves: " << saves;
        game.reset();
    }
}

TEST_F(Continue, OnlyEnterContinues) {
    EXPECT_EQ(RequestedAfter({{"Intro.sav", 100}}, "1 tap A\n1 tap W\n1 tap TAB\n"),
              HeadlessGame::StartScreen);
}

TEST_F(Continue, ANewGameLeavesNothingToContinueUntilTheNextSave) {
    EXPECT_EQ(RequestedAfter({{"Intro.sav", 100}}, "1 tap SPACE\n2 tap ENTER\n", 4),
              HeadlessGame::StartScreen);
    EXPECT_TRUE(fs::is_empty(game->saves / "TalveSaves"));
    gGameStateManager->WriteSave(".\\Levels\\Intro.level");
    std::string error;
    std::vector<ScriptedEvent> enter;
    ASSERT_TRUE(InputScript::Parse("5 tap ENTER\n", enter, error)) << error;
    game->window.SetScript(enter);
    game->Frames(2);
    EXPECT_EQ(gGameStateManager->GetLevelName(), HeadlessGame::StartScreen);
    EXPECT_TRUE(fs::exists(game->saves / "TalveSaves" / "Intro.sav"));
    EXPECT_EQ(gGameStateManager->requestedLevelName, ".\\Levels\\LoadingToIntro.level");
}

} // namespace

namespace {

// With only a controller: Start continues (and never quits), the south button starts a new game.
TEST_F(Continue, TheControllerContinuesOrStartsANewGameOnTheStartScreen) {
    EXPECT_EQ(RequestedAfter({{"Intro.sav", 100}}, "0 pad-connect\n1 pad start down\n"),
              ".\\Levels\\LoadingToIntro.level");
    EXPECT_FALSE(game->engine->quit);
    EXPECT_EQ(gInputManager->keys[0x1B], 0) << "Start is not Escape here";
    game.reset();

    RequestedAfter({{"Intro.sav", 100}}, "0 pad-connect\n1 pad a down\n");
    EXPECT_EQ(gInputManager->keys[0x20], 2) << "the south button is Space here";
    EXPECT_EQ(gInputManager->keys[0x57], 0);
    EXPECT_TRUE(fs::is_empty(game->saves / "TalveSaves")) << "a new game deletes the saves";
}

} // namespace

namespace {

// Start held from the start screen into the level: its release lets go of Enter, and the level
// does not see an Escape it never got.
TEST_F(Continue, AControllerPressOutlivesTheStartScreenAsTheKeyItPressed) {
    RequestedAfter({{"Intro.sav", 100}}, "0 pad-connect\n1 pad start down\n10 pad start up\n", 12);
    EXPECT_EQ(gGameStateManager->GetLevelName(), ".\\Levels\\Intro.level");
    EXPECT_EQ(gInputManager->keys[0x0D], 0);
    EXPECT_EQ(gInputManager->keys[0x1B], 0);
    EXPECT_FALSE(game->engine->paused);
}

} // namespace

namespace {

// On the real content: the intro saved at its first checkpoint; Enter on the start screen goes
// through the loading screen into the intro, with the player at that checkpoint.
TEST(ContinueGame, EnterContinuesTheIntroAtItsSavedCheckpoint) {
    fs::path saves = fs::temp_directory_path() / ("talve-continue-" + std::to_string(getpid()));
    fs::create_directories(saves / "TalveSaves");
    std::ofstream(saves / "TalveSaves" / "Intro.sav")
        << "7000 0\n7000 120\n0\n2300 0\n2300 300\n1\nEndCheckpoints\nEndSaves\n";
    SimOptions o;
    o.content = std::string(TALVE_SOURCE_DIR) + "/content";
    o.level = HeadlessGame::StartScreen;
    o.frames = 14;
    o.saves = saves.string();
    o.inputText = "10 tap ENTER\n";
    SimRunner sim(o);
    ASSERT_EQ(sim.Run(), 0) << sim.error;
    std::error_code ec;
    fs::remove_all(saves, ec);
    ASSERT_EQ(sim.trace.size(), 14u);
    EXPECT_NE(sim.trace[10].find("\"level\":\".\\\\Levels\\\\StartScreen.level\""), std::string::npos);
    EXPECT_NE(sim.trace[11].find("\"level\":\".\\\\Levels\\\\LoadingToIntro.level\""), std::string::npos)
        << sim.trace[11];
    EXPECT_NE(sim.trace[13].find("\"level\":\".\\\\Levels\\\\Intro.level\""), std::string::npos)
        << sim.trace[13];
    EXPECT_NE(sim.trace[12].find("\"playerPosition\":[2300,300]"), std::string::npos) << sim.trace[12];
}

} // namespace
