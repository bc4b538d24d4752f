/*
 * Runs the whole engine without a real window and checks what its keys, splash timer and close
 * message do. A test gives HeadlessGame a script whose lines begin with a frame number counted
 * from 0, calls Start, then steps with Frames and reads the engine and the global managers. The
 * first Frames(1) therefore runs frame 0, and the number of frames stepped decides which scripted
 * events have happened. State set by hand between steps takes effect from the next frame.
 */
#include "support/HeadlessGame.h"

#include "engine/InputManager.h"
#include "flow/GameStateManager.h"
#include "gameplay/EventRegistry.h"
#include "graphics/Graphics.h"
#include "support/Sends.h"

#include <gtest/gtest.h>

namespace {

// A running total for the current game, so tests read an unchanged number as "nothing new was
// sent". It needs a live game, because it goes through gEventRegistry.
long long NextLevelSends() {
    return Sends(*gEventRegistry, "NextLevel");
}

// The pause changes one frame after the press: the tap in frame 0 pauses in frame 1, and the tap
// in frame 4, the last of the three stepped together, resumes in frame 5.
TEST(EngineKeys, EscapePausesInTheFrameAfterThePressAndAgainResumes) {
    HeadlessGame game("0 tap ESCAPE\n4 tap ESCAPE\n");
    game.Start();
    game.Frames(1);
    EXPECT_FALSE(game.engine->paused) << "the press is seen by the input update of its frame";
    EXPECT_EQ(gInputManager->keys[0x1B], 2);
    game.Frames(1);
    EXPECT_TRUE(game.engine->paused);
    game.Frames(3);
    EXPECT_TRUE(game.engine->paused);
    game.Frames(1);
    EXPECT_FALSE(game.engine->paused);
}

TEST(EngineKeys, EscapeDuringACutsceneOnlyEndsIt) {
    HeadlessGame game("1 tap ESCAPE\n");
    game.Start();
    game.Frames(1);
    // Set after frame 0, so the tap in frame 1 falls inside the cutscene. The three extra frames
    // at the end would reveal a pause that came late from the same press.
    game.engine->cutscene = true;
    game.Frames(2);
    EXPECT_FALSE(game.engine->cutscene);
    EXPECT_FALSE(game.engine->paused);
    game.Frames(3);
    EXPECT_FALSE(game.engine->paused);
}

TEST(EngineKeys, HeldEscapeTogglesOnce) {
    HeadlessGame game("0 hold ESCAPE 10\n");
    game.Start();
    game.Frames(10);
    EXPECT_TRUE(game.engine->paused);
}

// Frames returns false once the loop has ended. Frames 0 and 1 pass, then frame 2 sees the tap and
// is the last.
TEST(EngineKeys, EscapeOnTheStartScreenQuitsAndNeverPauses) {
    HeadlessGame game("2 tap ESCAPE\n", HeadlessGame::StartScreen);
    game.Start();
    EXPECT_TRUE(game.Frames(2));
    EXPECT_FALSE(game.Frames(1)) << "the loop ends after the frame that saw the press";
    EXPECT_TRUE(game.engine->quit);
    EXPECT_FALSE(game.engine->paused);
}

TEST(EngineKeys, SpaceOnTheStartScreenResetsTheCameraAndSendsNextLevelOncePerArming) {
    HeadlessGame game("0 tap SPACE\n3 tap SPACE\n", HeadlessGame::StartScreen);
    game.Start();
    Camera* camera = gGraphics->camera;
    // Values far from the expected ones, so that the reset to the origin and to scale 0.8 shows.
    camera->transform.position = {300, -40};
    camera->transform.scale = {1.5f, 1.5f};
    game.Frames(1);
    EXPECT_EQ(NextLevelSends(), 1);
    EXPECT_FALSE(game.engine->nextLevelArmed);
    EXPECT_FLOAT_EQ(camera->transform.position.x, 0);
    EXPECT_FLOAT_EQ(camera->transform.position.y, 0);
    EXPECT_FLOAT_EQ(camera->transform.scale.x, 0.8f);
    EXPECT_FLOAT_EQ(camera->transform.scale.y, 0.8f);
    // Runs frames 1 to 3. The second tap comes in frame 3 and finds the latch already cleared by
    // the first.
    game.Frames(3);
    EXPECT_EQ(NextLevelSends(), 1) << "not armed again: no second send";
    game.engine->nextLevelArmed = true;
    game.Frames(1);
    EXPECT_EQ(NextLevelSends(), 1) << "Space acts only in the frame of the press";
}

TEST(EngineKeys, SplashTimerSendsNextLevelOncePerArming) {
    HeadlessGame game;
    game.Start();
    // dt is 0 in frame 0, then 1/60: more than 5 s after 300 further frames.
    game.Frames(300);
    EXPECT_EQ(NextLevelSends(), 0);
    EXPECT_GT(game.engine->splashTimer, 4.9f);
    game.Frames(3);
    EXPECT_EQ(NextLevelSends(), 1);
    EXPECT_FALSE(game.engine->nextLevelArmed);
    EXPECT_LT(game.engine->splashTimer, 0.1f);
    // 305 frames are about 5.08 s, enough for one more full cycle whatever small rest the last
    // reset left.
    game.Frames(305);
    EXPECT_EQ(NextLevelSends(), 1) << "the timer cycles but the latch is spent";
    EXPECT_LT(game.engine->splashTimer, 0.2f) << "the timer was reset a second time";
    game.engine->nextLevelArmed = true;
    game.Frames(305);
    EXPECT_EQ(NextLevelSends(), 2);
}

TEST(EngineKeys, LoadingLevelResetsTheCameraAndRequestsItsNextLevelEveryFrame) {
    HeadlessGame game("", ".\\Levels\\LoadingToIntro.level");
    game.Start();
    // Set by hand so that the expected request is known before the frame runs.
    gGameStateManager->nextLevelName = ".\\Levels\\Intro.level"; // what the level names first
    gGraphics->camera->transform.position = {10, 20};
    game.Frames(1);
    EXPECT_EQ(gGameStateManager->requestedLevelName, ".\\Levels\\Intro.level");
    EXPECT_FLOAT_EQ(gGraphics->camera->transform.position.x, 0);
    EXPECT_FLOAT_EQ(gGraphics->camera->transform.position.y, 0);
}

TEST(EngineKeys, ShortcutKeysGoToTheLoadingLevels) {
    const char* const expected[5] = {
        ".\\Levels\\LoadingToIntro.level",  ".\\Levels\\LoadingToBabyroom.level",
        ".\\Levels\\LoadingToCircus.level", ".\\Levels\\LoadingToForest.level",
        ".\\Levels\\LoadingToEnd.level",
    };
    // Each key gets a new game on each of the two levels, since the script is fixed at
    // construction. The request must be there after frame 0, the frame of the press.
    for (const char* level : {HeadlessGame::Splash, HeadlessGame::StartScreen}) {
        for (int i = 0; i < 5; ++i) {
            HeadlessGame game("0 tap " + std::to_string(i + 1) + "\n", level);
            game.Start();
            game.Frames(1);
            EXPECT_EQ(gGameStateManager->requestedLevelName, expected[i])
                << "key " << i + 1 << " on " << level;
        }
    }
}

TEST(EngineKeys, FullScreenBeforeTheFirstFrameAndF5TogglesIt) {
    HeadlessGame game("0 tap F5\n");
    EXPECT_FALSE(gGraphics->fullScreen);
    game.Start();
    EXPECT_TRUE(gGraphics->fullScreen) << "the loop starts in full screen";
    game.Frames(1);
    EXPECT_FALSE(gGraphics->fullScreen);
}

// F12 goes down in frame 1 and up in frame 3, so only frames 1 and 2 may write the line. The text
// is cleared between frames, or an old line would satisfy the next check.
TEST(EngineKeys, FrameRateLineWhileF12IsDown) {
    HeadlessGame game("1 key-down F12\n3 key-up F12\n");
    game.Start();
    game.Frames(1);
    EXPECT_EQ(gGraphics->debugText.find("FPS: "), std::string::npos);
    game.Frames(1);
    EXPECT_NE(gGraphics->debugText.find("FPS: 60.000000\n"), std::string::npos) << gGraphics->debugText;
    gGraphics->debugText.clear();
    game.Frames(1);
    EXPECT_NE(gGraphics->debugText.find("FPS: 60.000000\n"), std::string::npos) << "held counts too";
    gGraphics->debugText.clear();
    game.Frames(1);
    EXPECT_EQ(gGraphics->debugText.find("FPS: "), std::string::npos);
}

TEST(EngineKeys, ClosingTheWindowFinishesTheFrameThenQuits) {
    // Both events belong to frame 2. Key A reading 2 proves that the input update still ran after
    // the close message was taken.
    HeadlessGame game("2 close\n2 key-down A\n");
    game.Start();
    EXPECT_TRUE(game.Frames(2));
    EXPECT_FALSE(game.Frames(1));
    EXPECT_TRUE(game.engine->quit);
    EXPECT_EQ(gInputManager->keys[0x41], 2) << "the rest of the frame still ran";
}

TEST(EngineKeys, UpdateReturnsAtOnceWhenQuitIsAlreadySet) {
    HeadlessGame game;
    // Initialises the engine directly instead of through Start, so the harness's own flag is set
    // by hand. A frame number still at 0 shows that Update left before counting a frame.
    game.engine->Initialize();
    game.initialized = true;
    game.engine->Quit();
    game.engine->Update(0);
    EXPECT_EQ(game.engine->frameNumber, 0);
}

} // namespace
