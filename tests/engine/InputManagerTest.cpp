/*
 * Checks how InputManager turns window messages into key, button and mouse states. HandleMessage
 * stores a raw 1 for a press, and the next Update compares it with the state before: a new press
 * becomes 2, a held key reads 1, a released one 0. Tests send messages by hand and call Update or
 * UpdateCutscene once per simulated frame, so the order of the two decides the result. The cursor
 * comes from the headless window, and its conversion uses the window manager's size and the
 * graphics camera.
 */
#include "engine/InputManager.h"
#include "engine/WindowManager.h"
#include "graphics/Graphics.h"
#include "platform/headless/HeadlessWindow.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Serve both as the key in a message and as the index into the keys array.
const int KeyA = 0x41;
const int KeyEscape = 0x1B;

WindowEvent Key(WindowEvent::Type type, int key) {
    WindowEvent e;
    e.type = type;
    e.key = key;
    return e;
}

// Members are constructed in this order: the window comes first because the window manager and the
// graphics take its address. The input manager is initialised once all of them exist.
class InputTest : public ::testing::Test {
protected:
    InputTest() : windowManager(&window), graphics(&window) { input.Initialize(); }

    void Down(int key) { EXPECT_TRUE(input.HandleMessage(Key(WindowEvent::KeyDown, key))); }
    void Up(int key) { EXPECT_TRUE(input.HandleMessage(Key(WindowEvent::KeyUp, key))); }

    HeadlessWindow window;
    WindowManager windowManager;
    Graphics graphics;
    InputManager input;
};

TEST_F(InputTest, HeldKeyReadsTriggeredOnceThenHeldThenUp) {
    Down(KeyA);
    EXPECT_EQ(input.keys[KeyA], 1); // raw until the update
    input.Update(0);
    EXPECT_EQ(input.keys[KeyA], 2);
    for (int frame = 0; frame < 3; ++frame) {
        Down(KeyA); // auto-repeat
        input.Update(0);
        EXPECT_EQ(input.keys[KeyA], 1) << "frame " << frame;
    }
    // An update has already seen this key down, so the release shows at once, without waiting for
    // the next update.
    Up(KeyA);
    EXPECT_EQ(input.keys[KeyA], 0);
    input.Update(0);
    EXPECT_EQ(input.keys[KeyA], 0);
    Down(KeyA);
    input.Update(0);
    EXPECT_EQ(input.keys[KeyA], 2) << "a new press triggers again";
}

// A pump's messages for one key ('d' down, 'u' up), pump by pump, and what the key reads after
// each pump's update.
struct PumpCase {
    const char* name;
    std::vector<std::string> pumps;
    std::vector<int> after;
};

// A release is held back only when no update has yet seen the press. In "du", "du", "" the first
// update reads 2; the second reads 1, because the key was down at the update before; the third
// reads 0. After "d", "d" the key is known to be held, so the release in "du" gives 0 at once.
// "ud" on a held key reads 1, not 2, as no update saw it up.
TEST_F(InputTest, APressAndReleaseInOnePumpIsSeenAsAPressAndReleasedAtTheNextUpdate) {
    const PumpCase cases[] = {
        {"tap", {"du", "", ""}, {2, 0, 0}},
        {"two taps in one pump", {"dudu", ""}, {2, 0}},
        {"tap, then held from the next pump", {"du", "d", "d", ""}, {2, 1, 1, 1}},
        {"tap, then a tap in the next pump: held for it", {"du", "du", ""}, {2, 1, 0}},
        {"held: its release is at once", {"d", "d", "du", ""}, {2, 1, 0, 0}},
        {"held: an auto-repeat and the release in one pump", {"d", "", "du", ""}, {2, 1, 0, 0}},
        {"release, then press in one pump", {"d", "ud", ""}, {2, 1, 1}},
    };
    for (const PumpCase& c : cases) {
        // A case may end with the key still down, as the third one does, and the next must start
        // from a key that is up.
        input.Initialize();
        for (size_t i = 0; i < c.pumps.size(); ++i) {
            for (char m : c.pumps[i])
                m == 'd' ? Down(KeyA) : Up(KeyA);
            input.Update(0);
            EXPECT_EQ(input.keys[KeyA], c.after[i]) << c.name << ", after pump " << i;
        }
    }
}

TEST_F(InputTest, AClickWithinOnePumpTriggersTheButtonOnce) {
    WindowEvent down, up;
    down.type = WindowEvent::LeftDown;
    up.type = WindowEvent::LeftUp;
    input.HandleMessage(down);
    input.HandleMessage(up);
    EXPECT_EQ(input.mouseLeft, 1) << "still down until an update has seen it";
    input.Update(0);
    EXPECT_EQ(input.mouseLeft, 2);
    EXPECT_EQ(input.mouseRight, 0);
    input.Update(0);
    EXPECT_EQ(input.mouseLeft, 0);
}

// The delayed release works in the cutscene update too. Key A gets its one update at the raw value
// 1, while Escape is advanced to 2, and the following update clears both.
TEST_F(InputTest, ATapDuringACutsceneReadsDownForOneUpdate) {
    Down(KeyA);
    Up(KeyA);
    Down(KeyEscape);
    Up(KeyEscape);
    input.UpdateCutscene();
    EXPECT_EQ(input.keys[KeyA], 1);
    EXPECT_EQ(input.keys[KeyEscape], 2) << "Escape ends the scene even when only tapped";
    input.UpdateCutscene();
    EXPECT_EQ(input.keys[KeyA], 0);
    EXPECT_EQ(input.keys[KeyEscape], 0);
    input.Update(0);
    EXPECT_EQ(input.keys[KeyA], 0) << "the tap is not replayed after the scene";
}

TEST_F(InputTest, ButtonsFollowTheSameStates) {
    WindowEvent e;
    e.type = WindowEvent::LeftDown;
    EXPECT_TRUE(input.HandleMessage(e));
    e.type = WindowEvent::RightDown;
    EXPECT_TRUE(input.HandleMessage(e));
    input.Update(0);
    EXPECT_EQ(input.mouseLeft, 2);
    EXPECT_EQ(input.mouseRight, 2);
    input.Update(0);
    EXPECT_EQ(input.mouseLeft, 1);
    e.type = WindowEvent::LeftUp;
    input.HandleMessage(e);
    input.Update(0);
    EXPECT_EQ(input.mouseLeft, 0);
    EXPECT_EQ(input.mouseRight, 1);
    e.type = WindowEvent::Close;
    // False is the answer to a close message, where the presses above return true.
    EXPECT_FALSE(input.HandleMessage(e));
}

TEST_F(InputTest, CutsceneUpdateAdvancesOnlyEscape) {
    Down(KeyEscape);
    Down(KeyA);
    WindowEvent left;
    left.type = WindowEvent::LeftDown;
    input.HandleMessage(left);
    input.UpdateCutscene();
    EXPECT_EQ(input.keys[KeyEscape], 2);
    EXPECT_EQ(input.keys[KeyA], 1) << "other keys stay raw: never 2 during a cutscene";
    EXPECT_EQ(input.mouseLeft, 1);
    // Escape alone moves on from 2 to 1 here, so holding it does not count as a second press.
    input.UpdateCutscene();
    EXPECT_EQ(input.keys[KeyEscape], 1);
    // The cutscene ends with A still held: its previous state was never updated.
    input.Update(0);
    EXPECT_EQ(input.keys[KeyA], 2);
    EXPECT_EQ(input.mouseLeft, 2);
}

// The cutscene update leaves a 2 as it finds it, so code that reads 2 as "just pressed" would see
// it in every frame of the scene. Only the release clears it.
TEST_F(InputTest, TriggeredKeyStaysTriggeredThroughACutscene) {
    Down(KeyA);
    input.Update(0);
    ASSERT_EQ(input.keys[KeyA], 2);
    input.UpdateCutscene();
    input.UpdateCutscene();
    EXPECT_EQ(input.keys[KeyA], 2);
    Up(KeyA);
    EXPECT_EQ(input.keys[KeyA], 0);
}

// The cursor is in client pixels from the top left with y downwards; the expected screen position
// is measured from the centre with y upwards.
struct MouseCase {
    int width, height, cx, cy;
    float screenX, screenY;
    bool inside;
};

// Screen x is cx minus half the width and screen y is half the height minus cy, with halves
// rounded down. In 1280x720, (0, 100) gives (-640, 260); in 1279x719, (0, 0) gives (-639, 359).
// Being inside excludes the borders: x = 0 and x = 1280 are outside, 1 and 1279 inside.
TEST_F(InputTest, MousePositionIsCentredAndInsideIsStrict) {
    const MouseCase cases[] = {
        {1280, 720, 640, 360, 0, 0, true},        {1280, 720, 0, 100, -640, 260, false},
        {1280, 720, 1, 1, -639, 359, true},       {1280, 720, 1280, 100, 640, 260, false},
        {1280, 720, 100, 720, -540, -360, false}, {1280, 720, 1279, 719, 639, -359, true},
        {1279, 719, 0, 0, -639, 359, false},      {1279, 719, 639, 359, 0, 0, true},
        {1280, 720, -20, 900, -660, -540, false},
    };
    for (const MouseCase& c : cases) {
        windowManager.width = windowManager.clientWidth = c.width;
        windowManager.height = windowManager.clientHeight = c.height;
        ScriptedEvent move;
        move.kind = ScriptedEvent::Cursor;
        move.frame = 0;
        move.x = static_cast<float>(c.cx);
        move.y = static_cast<float>(c.cy);
        window.SetScript({move});
        std::vector<WindowEvent> none;
        // Pumping is what moves the scripted cursor, so it must come before the update that reads
        // the position.
        window.Pump(none);
        input.Update(0);
        EXPECT_FLOAT_EQ(input.mouseScreen.x, c.screenX) << c.cx << "," << c.cy;
        EXPECT_FLOAT_EQ(input.mouseScreen.y, c.screenY) << c.cx << "," << c.cy;
        EXPECT_EQ(input.mouseInside, c.inside) << c.cx << "," << c.cy << " in " << c.width << "x" << c.height;
    }
}

TEST_F(InputTest, MouseWorldGoesThroughTheCamera) {
    graphics.camera->transform.position = {100, 50};
    graphics.camera->transform.scale = {0.5f, 0.5f};
    // Rebuilds the matrix after position and scale were changed by hand, before the camera is used
    // to convert.
    graphics.camera->transform.BuildMatrix();
    ScriptedEvent move;
    move.kind = ScriptedEvent::Cursor;
    move.x = 704; // (64, 36) from the centre
    move.y = 324;
    window.SetScript({move});
    std::vector<WindowEvent> none;
    window.Pump(none);
    input.UpdateCutscene(); // both updates convert the mouse
    // 704 - 640 = 64 and 360 - 324 = 36 in the default 1280x720 window. The same camera computes
    // the expected world point, so this checks that the mouse passes through it, not the camera's
    // arithmetic.
    Vec2 expected{64, 36};
    graphics.camera->ScreenToWorld(expected);
    EXPECT_FLOAT_EQ(input.mouseScreen.x, 64);
    EXPECT_FLOAT_EQ(input.mouseScreen.y, 36);
    EXPECT_FLOAT_EQ(input.mouseWorld.x, expected.x);
    EXPECT_FLOAT_EQ(input.mouseWorld.y, expected.y);
}

} // namespace
