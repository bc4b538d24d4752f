// Enter on the start screen continues at the loading level of the level saved last.
#include "engine/HeadlessGame.h"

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
