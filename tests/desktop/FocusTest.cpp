// Losing the window's focus pauses play as Escape would, but only where play is going on.
#include "support/HeadlessGame.h"

#include "engine/InputManager.h"
#include "flow/GameStateManager.h"

#include <gtest/gtest.h>

namespace {

const char* const Intro = ".\\Levels\\Intro.level";

struct FocusCase {
    const char* level;
    bool cutscene;
    bool pauses;
};

TEST(Focus, LosingItPausesOnlyDuringPlay) {
    const FocusCase cases[] = {
        {Intro, false, true},
        {Intro, true, false},
        {HeadlessGame::Splash, false, false},
        {HeadlessGame::StartScreen, false, false},
        {".\\Levels\\LoadingToIntro.level", false, false},
    };
    for (const FocusCase& c : cases) {
        // The focus goes in frame 0, the single frame run below, so the cutscene flag has to be
        // set between Start and Frames.
        HeadlessGame game("0 focus-out\n", c.level);
        game.Start();
        game.engine->cutscene = c.cutscene;
        game.Frames(1);
        EXPECT_EQ(game.engine->paused, c.pauses) << c.level << (c.cutscene ? " in a cutscene" : "");
        EXPECT_FALSE(game.engine->quit) << c.level;
    }
}

TEST(Focus, ThePauseStaysWhenTheFocusReturnsAndEscapeResumes) {
    // Frames(2) runs frames 0 and 1 and so takes in the loss, the next four (2 to 5) take in the
    // return at 3, and the last two the tap at 6.
    HeadlessGame game("1 focus-out\n3 focus-in\n6 tap ESCAPE\n", Intro);
    game.Start();
    game.Frames(2);
    EXPECT_TRUE(game.engine->paused);
    game.Frames(4);
    EXPECT_TRUE(game.engine->paused) << "regaining the focus does not resume by itself";
    game.Frames(2);
    EXPECT_FALSE(game.engine->paused);
}

TEST(Focus, LosingItWhilePausedKeepsThePause) {
    HeadlessGame game("1 tap ESCAPE\n4 focus-out\n", Intro);
    game.Start();
    game.Frames(3);
    ASSERT_TRUE(game.engine->paused);
    game.Frames(3);
    EXPECT_TRUE(game.engine->paused) << "the focus loss must not toggle the pause off";
}

// Keys held when the focus goes are let go: their releases go to another window.
TEST(Focus, WhatWasHeldIsLetGo) {
    // D and RIGHT both hold key 0x44 and the pad's south button holds 0x57, so the focus loss has
    // to clear keyboard, mouse and pad sources together, including a key with two holders.
    HeadlessGame game("0 pad-connect\n1 key-down D\n1 key-down RIGHT\n1 button-down left\n1 pad a down\n"
                      "3 focus-out\n",
                      Intro);
    game.Start();
    // Frames 0 to 2: what was pressed in frame 1 has aged from 2 (just pressed) to 1 (held) by
    // frame 2.
    game.Frames(3);
    EXPECT_EQ(gInputManager->keys[0x44], 1);
    EXPECT_EQ(gInputManager->keys[0x57], 1);
    game.Frames(1);
    for (int k = 0; k < 256; ++k)
        EXPECT_EQ(gInputManager->keys[k], 0) << "key " << k << " stayed held";
    EXPECT_EQ(gInputManager->mouseLeft, 0);
}

} // namespace
