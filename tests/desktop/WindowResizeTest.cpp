// A resized window shows the 1280 x 720 picture letterboxed; the cursor is read through the
// letterbox, so a client pixel means the picture's pixel under it.
#include "support/HeadlessGame.h"

#include "engine/InputManager.h"
#include "engine/WindowManager.h"
#include "graphics/Graphics.h"

#include <gtest/gtest.h>

namespace {

struct CursorCase {
    int clientWidth, clientHeight, cx, cy;
    float screenX, screenY;
    bool inside;
};

ScriptedEvent Resize(int width, int height) {
    ScriptedEvent e;
    e.kind = ScriptedEvent::Message;
    e.message.type = WindowEvent::Resized;
    e.message.width = width;
    e.message.height = height;
    return e;
}

ScriptedEvent Cursor(int x, int y) {
    ScriptedEvent e;
    e.kind = ScriptedEvent::Cursor;
    e.x = static_cast<float>(x);
    e.y = static_cast<float>(y);
    return e;
}

TEST(WindowResize, TheCursorIsReadThroughTheLetterbox) {
    const CursorCase cases[] = {
        {1280, 720, 640, 360, 0, 0, true},
        {640, 360, 320, 180, 0, 0, true},
        {640, 360, 160, 90, -320, 180, true},
        {640, 360, 0, 0, -640, 360, false}, // the picture's corner: on the edge, not inside
        {1920, 720, 960, 360, 0, 0, true},
        {1920, 720, 320, 0, -640, 360, false},
        {1920, 720, 100, 360, -860, 0, false}, // in the bar on the left
        {1920, 720, 1700, 360, 740, 0, false}, // in the bar on the right
        {1280, 1000, 640, 140, 0, 360, false},
        {1280, 1000, 640, 500, 0, 0, true},
        {1280, 1000, 640, 900, 0, -400, false}, // in the bar below
        {1600, 1000, 800, 500, 0, 0, true},
        {1600, 1000, 400, 275, -320, 180, true},
    };
    for (const CursorCase& c : cases) {
        HeadlessGame game("", ".\\Levels\\Intro.level");
        game.window.SetScript({Resize(c.clientWidth, c.clientHeight), Cursor(c.cx, c.cy)});
        game.Start();
        game.Frames(1);
        const std::string where = std::to_string(c.cx) + "," + std::to_string(c.cy) + " in " +
                                  std::to_string(c.clientWidth) + "x" + std::to_string(c.clientHeight);
        EXPECT_EQ(gWindowManager->width, 1280) << "the picture keeps its size: " << where;
        EXPECT_FLOAT_EQ(gInputManager->mouseScreen.x, c.screenX) << where;
        EXPECT_FLOAT_EQ(gInputManager->mouseScreen.y, c.screenY) << where;
        EXPECT_EQ(gInputManager->mouseInside, c.inside) << where;
    }
}

// Full screen makes the window the screen's size; leaving it brings the 1280 x 720 window back,
// and the cursor is read one to one again.
TEST(WindowResize, FullScreenAndBackAfterAResize) {
    HeadlessGame game("", ".\\Levels\\Intro.level");
    game.window.SetScript({Resize(640, 360), Cursor(640, 360)});
    game.Start(); // the loop starts by switching to full screen
    game.Frames(1);
    EXPECT_FLOAT_EQ(gInputManager->mouseScreen.x, 640) << "the resize came after the switch";
    gGraphics->ToggleFullScreen();
    game.Frames(1);
    EXPECT_EQ(gWindowManager->clientWidth, 1280);
    EXPECT_FLOAT_EQ(gInputManager->mouseScreen.x, 0);
    EXPECT_FLOAT_EQ(gInputManager->mouseScreen.y, 0);
}

} // namespace
