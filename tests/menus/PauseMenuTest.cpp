/*
 * Checks the pause menu's buttons, controls hint and noise picture on a headless game, by setting
 * the cursor and the button state directly and reading back texture names, the paused and
 * full-screen flags, audioMuted and the count of NextLevel sends. Tests run a few frames first,
 * set paused by hand and mostly step the behaviours alone; the exit fixture goes through scripted
 * input and whole frames instead. Each test has its own game, but audioMuted is global, so the
 * game sets it back to false when it is made and when it goes.
 */
#include "MenuGame.h"

#include "flow/ControlsBehavior.h"
#include "flow/ExitButtonBehavior.h"
#include "simulation/CompAnimation.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Components by which the five buttons are looked up. The controls hint is left out because its
// picture changes with time rather than with the cursor, so it is checked by itself.
const char* const Buttons[] = {"ResumeButtonBehavior", "RestartButtonBehavior", "ExitButtonBehavior",
                               "FullScreenButtonBehavior", "MuteBehavior"};
// Hiding is a change of picture: the object and its sprite stay in the level and can still be
// found while the menu is closed.
const char* const Invisible = ".\\animation\\pause\\invisible.DDS";

class PauseMenu : public ::testing::Test {
protected:
    // gtest builds a fixture without arguments, so the script needs a default; a derived fixture
    // passes its own.
    explicit PauseMenu(const std::string& script = "") : game(script) {}

    Engine& E() { return *game.engine; }
    // The cursor is measured from the middle of the screen, so half the size is the distance to an
    // edge.
    int HalfWidth() { return E().windowManager->width / 2; }
    int HalfHeight() { return E().windowManager->height / 2; }
    // One map lets a single comparison cover the five buttons. A button that cannot be found shows
    // up as "<no sprite>" instead of a missing key.
    std::map<std::string, std::string> ButtonTextures() {
        std::map<std::string, std::string> textures;
        for (const char* b : Buttons)
            textures[b] = game.Texture(b);
        return textures;
    }

    MenuGame game;
};

TEST_F(PauseMenu, ButtonsAreHiddenUnlessPausedAndShowTheirNormalLookWhilePaused) {
    game.Frames(3);
    for (const char* b : Buttons)
        EXPECT_EQ(game.Texture(b), Invisible) << b;
    EXPECT_EQ(game.Texture("ControlsBehavior"), Invisible);

    E().paused = true;
    // The full-screen button's picture depends on the mode, so the mode is fixed before the
    // expected names are compared.
    E().graphics->fullScreen = false;
    game.Behaviours(0, 1000, 0); // above every band, between the corners
    const std::map<std::string, std::string> expected = {
        {"ResumeButtonBehavior", ".\\animation\\pause\\resume.DDS"},
        {"RestartButtonBehavior", ".\\animation\\pause\\restart.DDS"},
        {"ExitButtonBehavior", ".\\animation\\pause\\exit.DDS"},
        {"FullScreenButtonBehavior", ".\\animation\\pause\\FullScreenOff.dds"},
        {"MuteBehavior", ".\\animation\\pause\\muteOff.dds"},
    };
    EXPECT_EQ(ButtonTextures(), expected);
    E().paused = false;
    // Pictures change in a behaviours pass, not when the flag is cleared. The cursor now lies on
    // the restart band, so this also shows that being unpaused wins over a hover.
    game.Behaviours(0, 0, 0);
    for (const char* b : Buttons)
        EXPECT_EQ(game.Texture(b), Invisible) << b << " after unpausing";
}

// Where the cursor is, which button shows its hover look and what a click there does.
struct BandCase {
    float x, y; // in units of half the screen width / height
    // Null where none of the three middle buttons may show its hover look; the corner buttons are
    // not checked for one.
    const char* hovered;
    // The text that Action builds, such as "unpause+exit".
    const char* action;
};

// Works out what a click did from the state it left behind, naming the effects in a fixed order.
// The caller must have set paused, emptied the send counts and cleared the mute flag, since
// anything left over is reported as an effect. Full screen is a toggle, so it is compared with its
// value before the click. A click on exit clears paused and sends NextLevel, which gives
// "unpause+exit".
std::string Action(MenuGame& game, bool wasFullScreen) {
    Engine& e = *game.engine;
    std::vector<std::string> acts;
    if (!e.paused)
        acts.push_back("unpause");
    if (game.Sends("NextLevel") > 0)
        acts.push_back("exit");
    if (e.graphics->fullScreen != wasFullScreen)
        acts.push_back("fullscreen");
    if (audioMuted)
        acts.push_back("mute");
    std::string joined;
    for (const std::string& a : acts)
        joined += (joined.empty() ? "" : "+") + a;
    return joined.empty() ? "none" : joined;
}

TEST_F(PauseMenu, EachBandHoversAndClicksItsOwnButtonOnly) {
    // The positions sit on and just past the edges: 0.2 and -0.2 still belong to restart while
    // -0.21 is exit, and a corner needs more than 0.8 across, so 0.8 does nothing and 0.85 clicks.
    const BandCase cases[] = {
        {0, 0.5f, "ResumeButtonBehavior", "unpause"},
        {0, 0.2f, "RestartButtonBehavior", "unpause"}, // the band's edge belongs to restart
        {0, 0.0f, "RestartButtonBehavior", "unpause"},
        {0, -0.2f, "RestartButtonBehavior", "unpause"},
        {0, -0.21f, "ExitButtonBehavior", "unpause+exit"},
        {0, 0.8f, nullptr, "none"}, // between resume and the top corners
        {0, 0.85f, nullptr, "none"},
        {0.85f, 0.85f, nullptr, "fullscreen"},
        {-0.85f, 0.85f, nullptr, "mute"},
        {0.8f, 0.85f, nullptr, "none"},
        {-0.8f, 0.85f, nullptr, "none"},
    };
    game.Frames(2);
    Engine& e = E();
    const int w = HalfWidth(), h = HalfHeight();
    for (const BandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "cursor at (" << c.x << ", " << c.y << ")");
        // Send counts and the mute flag outlive a case. Without this the exit case would make the
        // cases after it report an exit too.
        e.eventRegistry->sendCounts.clear();
        audioMuted = false;
        const float x = c.x * static_cast<float>(w), y = c.y * static_cast<float>(h);
        const bool wasFullScreen = e.graphics->fullScreen;
        // Clicks on the three middle buttons close the menu, so it is opened again for each case.
        e.paused = true;
        game.Behaviours(x, y, 1); // held, not triggered: a hover only
        EXPECT_EQ(Action(game, wasFullScreen), "none");
        for (const char* b : {"ResumeButtonBehavior", "RestartButtonBehavior", "ExitButtonBehavior"}) {
            const bool hover = c.hovered && std::string(c.hovered) == b;
            // Hover pictures end in 2.DDS, as exit2.DDS does beside exit.DDS. Comparing with hover
            // checks both that the right button lights up and that the other two do not.
            EXPECT_EQ(game.Texture(b).find("2.DDS") != std::string::npos, hover)
                << b << ": " << game.Texture(b);
        }
        game.Behaviours(x, y, 2);
        EXPECT_EQ(Action(game, wasFullScreen), c.action);
        e.factory->Update(0); // objects left behind by a restart go, as at the start of a frame
    }
}

TEST_F(PauseMenu, ClicksDoNothingWhileTheGameRuns) {
    game.Frames(2);
    const bool fullScreen = E().graphics->fullScreen;
    // The three heights fall in the resume, restart and exit bands, and 0.9 on both axes is inside
    // the corners, so each of the five buttons gets a triggered click.
    for (float y : {0.5f, 0.0f, -0.5f}) {
        game.Behaviours(0, y * static_cast<float>(HalfHeight()), 2);
        game.Behaviours(0.9f * static_cast<float>(HalfWidth()), 0.9f * static_cast<float>(HalfHeight()), 2);
        game.Behaviours(-0.9f * static_cast<float>(HalfWidth()), 0.9f * static_cast<float>(HalfHeight()), 2);
    }
    EXPECT_FALSE(E().paused) << "a click never pauses";
    EXPECT_EQ(game.Sends("NextLevel"), 0);
    EXPECT_EQ(E().graphics->fullScreen, fullScreen);
    EXPECT_FALSE(audioMuted);
    EXPECT_EQ(E().gameStateManager->GetLevelName(), MenuGame::MenuLevel);
}

TEST_F(PauseMenu, RestartReloadsTheLevelAndClosesTheMenu) {
    game.Frames(2);
    GameObject* oldButton = game.Find("RestartButtonBehavior");
    // The id is copied now because the old object is destroyed in the frame run below; oldButton
    // must not be read after that.
    const int oldId = oldButton->id;
    // Switched on by hand so that the check after the click can show the restart turning it off.
    E().graphics->camera->targetMode = true;
    E().paused = true;
    game.Behaviours(0, 0, 2);
    EXPECT_FALSE(E().paused);
    EXPECT_FALSE(E().graphics->camera->targetMode);
    game.Frames(1); // the old objects go at the start of the next frame
    GameObject* newButton = game.Find("RestartButtonBehavior");
    ASSERT_NE(newButton, nullptr);
    // The factory hands out ids in rising order, so a larger id means a new object, not the old
    // one put back to its first state.
    EXPECT_GT(newButton->id, oldId) << "the level's objects were made again";
    EXPECT_EQ(E().factory->objects.count(oldId), 0u);
    EXPECT_EQ(E().gameStateManager->GetLevelName(), MenuGame::MenuLevel);
    EXPECT_EQ(game.Texture("RestartButtonBehavior"), Invisible);
}

TEST_F(PauseMenu, MuteTogglesOnEachClickAndShowsTheState) {
    game.Frames(2);
    E().paused = true;
    const float x = -0.9f * static_cast<float>(HalfWidth()), y = 0.9f * static_cast<float>(HalfHeight());
    game.Behaviours(x, y, 2);
    EXPECT_TRUE(audioMuted);
    // This pass serves two checks: holding the button must not toggle again, and the picture is
    // read after it, so the test does not depend on whether the click's own pass already changed
    // the picture.
    game.Behaviours(x, y, 1);
    EXPECT_TRUE(audioMuted) << "a held button is not a new click";
    EXPECT_EQ(game.Texture("MuteBehavior"), ".\\animation\\pause\\muteOn.dds");
    game.Behaviours(x, y, 2);
    EXPECT_FALSE(audioMuted);
    game.Behaviours(x, y, 0);
    EXPECT_EQ(game.Texture("MuteBehavior"), ".\\animation\\pause\\muteOff.dds");
    EXPECT_TRUE(E().paused) << "the corner buttons leave the menu open";
}

TEST_F(PauseMenu, FullScreenButtonTogglesTheRendererAndShowsItsMode) {
    game.Frames(2);
    E().paused = true;
    // The starting mode is read, not assumed; two clicks must lead back to it.
    const bool start = E().graphics->fullScreen;
    const float x = 0.9f * static_cast<float>(HalfWidth()), y = 0.9f * static_cast<float>(HalfHeight());
    game.Behaviours(x, y, 2);
    EXPECT_NE(E().graphics->fullScreen, start);
    game.Behaviours(x, y, 0);
    EXPECT_EQ(game.Texture("FullScreenButtonBehavior"), E().graphics->fullScreen
                                                            ? ".\\animation\\pause\\FullScreenOn.dds"
                                                            : ".\\animation\\pause\\FullScreenOff.dds");
    game.Behaviours(x, y, 2);
    EXPECT_EQ(E().graphics->fullScreen, start);
}

// ---------------------------------------------------------------- through the main loop

// Escape pauses at frame 5; a click on the exit button (bottom third of a 1280 x 720 window)
// at frame 10 is seen by the buttons in frame 11.
class PauseMenuExit : public PauseMenu {
protected:
    // The script gives window pixels counted from the top. Height 600 is 240 below the middle of
    // 720, about -0.67 of the half height, which is well inside the exit band below -0.2.
    PauseMenuExit() : PauseMenu("5 tap ESCAPE\n8 mouse 640 600\n10 click left\n") {}
};

TEST_F(PauseMenuExit, ExitFadesToTheStartScreenThroughNextLevel) {
    // Seven frames take the script past the Escape key but not to the mouse move at frame 8, so
    // the exit button still has its normal look.
    game.Frames(7);
    ASSERT_TRUE(E().paused);
    EXPECT_EQ(game.Texture("ExitButtonBehavior"), ".\\animation\\pause\\exit.DDS");
    game.Frames(3);
    EXPECT_EQ(game.Texture("ExitButtonBehavior"), ".\\animation\\pause\\exit2.DDS") << "hovered";
    EXPECT_EQ(game.Sends("NextLevel"), 0);
    // Frame 12 is reached, one past the frame in which the buttons see the click.
    game.Frames(2);
    EXPECT_FALSE(E().paused);
    EXPECT_EQ(game.Sends("NextLevel"), 1);
    EXPECT_EQ(E().gameStateManager->nextLevelName, ExitButtonBehavior::ExitLevel);
    EXPECT_EQ(E().graphics->camera->transform.scale, Vec2(0.8f, 0.8f));
    EXPECT_TRUE(E().graphics->camera->targetMode);
    EXPECT_EQ(E().graphics->camera->target, nullptr);
    game.Frames(1);
    EXPECT_EQ(game.Texture("ExitButtonBehavior"), Invisible);
    game.Frames(99);
    EXPECT_EQ(E().gameStateManager->GetLevelName(), MenuGame::MenuLevel) << "still fading";
    std::string next;
    // The level must change within frames 113 to 122; the exact frame is left open. The loop stops
    // at the first new name, so a later change of level cannot replace it.
    for (int frame = 0; frame < 10 && next.empty(); ++frame) {
        game.Frames(1);
        if (E().gameStateManager->GetLevelName() != MenuGame::MenuLevel)
            next = E().gameStateManager->GetLevelName();
    }
    EXPECT_EQ(next, ".\\Levels\\LoadingToStartScreen.level");
}

// ---------------------------------------------------------------- overlays

TEST_F(PauseMenu, ControlsHintRotatesEvery200PausedFramesAndRestartsOnUnpause) {
    game.Frames(2);
    auto* controls = game.Find("ControlsBehavior")->Get<ControlsBehavior>();
    Sprite* sprite = game.SpriteOf("ControlsBehavior");
    E().paused = true;
    std::vector<std::pair<int, std::string>> runs; // (frames, texture) in order of appearance
    // A round takes 200 + 200 + 201 = 601 frames, so 1300 frames hold two full rounds, the six
    // runs compared below, and the start of a third.
    for (int frame = 0; frame < 1300; ++frame) {
        // Updating the component directly advances the hint by one step and runs nothing else that
        // could destroy the objects behind these two pointers.
        controls->Update(0.016f);
        // Equal pictures in a row are folded into one run: 200 updates showing move and then one
        // showing box give {200, move}, {1, box}.
        if (runs.empty() || runs.back().second != sprite->textName)
            runs.push_back({0, sprite->textName});
        runs.back().first += 1;
    }
    const std::string move = ".\\Textures\\move.DDS", box = ".\\Textures\\moveBox.DDS",
                      click = ".\\Textures\\clickPausa.DDS";
    ASSERT_GE(runs.size(), 6u);
    // At 600 the picture is left as it is, so the last hint stays one frame longer.
    const std::vector<std::pair<int, std::string>> cycle = {{200, move}, {200, box}, {201, click}};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(runs[i], cycle[i % 3]) << "run " << i;

    E().paused = false;
    controls->Update(0.016f);
    EXPECT_EQ(controls->counter, 0u);
    EXPECT_EQ(sprite->textName, Invisible);
    E().paused = true;
    controls->Update(0.016f);
    EXPECT_EQ(sprite->textName, move) << "the rotation starts again from the first hint";
}

TEST_F(PauseMenu, NoiseShowsThePausePictureWhilePausedAndRunsItsAnimationOtherwise) {
    game.Frames(2);
    auto* animation = game.Find("NoiseBehavior")->Get<CompAnimation>();
    EXPECT_TRUE(animation->IsPlaying("Noise")) << "started by Initialize";
    E().paused = true;
    game.Frames(1);
    // A whole frame handles input as well, so the test makes sure the game is still paused before
    // it judges the picture.
    ASSERT_TRUE(E().paused);
    EXPECT_EQ(game.Texture("NoiseBehavior"), ".\\animation\\Pause\\Pause.DDS");
    game.Frames(30);
    EXPECT_EQ(game.Texture("NoiseBehavior"), ".\\animation\\Pause\\Pause.DDS") << "held while paused";
    E().paused = false;
    // Without this the check below could pass merely because the animation had never stopped.
    animation->playing = false; // the noise ended while the menu was open
    game.Frames(1);
    EXPECT_TRUE(animation->IsPlaying("Noise")) << "the noise runs again once the game does";
    game.Frames(10);
    // Finding the text at position 0 is a prefix test, as the animation may be at any of its noise
    // pictures by now.
    EXPECT_EQ(game.Texture("NoiseBehavior").find(".\\animation\\pause\\noise"), 0u)
        << game.Texture("NoiseBehavior");
}

} // namespace
