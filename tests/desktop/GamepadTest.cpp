// The game controller reaches the input manager as the keys and buttons it stands for.
#include "support/HeadlessGame.h"

#include "SimRunner.h"
#include "engine/InputManager.h"
#include "engine/WindowManager.h"
#include "flow/GameStateManager.h"
#include "gameplay/SMPlayerMove.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const char* const Intro = ".\\Levels\\Intro.level";
const int KeyA = 0x41, KeyD = 0x44, KeyW = 0x57, KeyShift = 0x10, KeyEscape = 0x1B, KeyR = 0x52;
const int MouseLeft = -1; // stands for the left mouse button in the tables below

// Reads a target's state after the latest frame: 0 is up, 2 is pressed in that frame, 1 is held
// since an earlier one.
int State(int target) {
    return target == MouseLeft ? gInputManager->mouseLeft : gInputManager->keys[target];
}

// One row: a script line without its frame number, and the key code or MouseLeft it should press.
struct PadCase {
    const char* input;
    int target;
};

// Each pad input, pressed at frame 1 and held: triggered in that frame's update, then held.
TEST(Gamepad, EachInputArrivesAsTheKeyOrButtonItStandsFor) {
    const PadCase cases[] = {
        {"pad dpleft down", KeyA},
        {"pad dpright down", KeyD},
        {"pad-axis leftx -0.8", KeyA},
        {"pad-axis leftx 0.9", KeyD},
        {"pad a down", KeyW},
        {"pad x down", KeyShift},
        {"pad leftshoulder down", KeyShift},
        {"pad rightshoulder down", KeyShift},
        {"pad start down", KeyEscape},
        {"pad back down", KeyR},
        {"pad b down", MouseLeft},
        {"pad-axis righttrigger 1", MouseLeft},
    };
    for (const PadCase& c : cases) {
        HeadlessGame game(std::string("0 pad-connect\n1 ") + c.input + "\n", Intro);
        game.Start();
        // Frame 0 only connects the pad, so the target must still be up; the input itself comes in
        // frame 1.
        game.Frames(1);
        EXPECT_EQ(State(c.target), 0) << c.input;
        game.Frames(1);
        EXPECT_EQ(State(c.target), 2) << c.input;
        game.Frames(2);
        EXPECT_EQ(State(c.target), 1) << c.input;
    }
}

TEST(Gamepad, InputsThatStandForNothingPressNothing) {
    // The 0.4 rows are deflections too small to count as a press, while leftx at 0.9 and the
    // trigger at 1 do press in the test above.
    for (const char* input : {"pad y down", "pad dpup down", "pad dpdown down", "pad-axis leftx 0.4",
                              "pad-axis lefty -1", "pad-axis lefttrigger 1", "pad-axis righttrigger 0.4"}) {
        HeadlessGame game(std::string("0 pad-connect\n1 ") + input + "\n", Intro);
        game.Start();
        game.Frames(3);
        for (int k = 0; k < 256; ++k)
            EXPECT_EQ(gInputManager->keys[k], 0) << input << " pressed key " << k;
        EXPECT_EQ(gInputManager->mouseLeft, 0) << input;
        EXPECT_EQ(gInputManager->mouseRight, 0) << input;
    }
}

// Two pad inputs and the keyboard hold the same key: it is let go only when all of them are.
TEST(Gamepad, AKeyHeldByTwoSourcesStaysHeldUntilBothLetGo) {
    HeadlessGame game("0 pad-connect\n"
                      "1 pad dpleft down\n2 pad-axis leftx -1\n3 pad dpleft up\n4 pad-axis leftx 0\n"
                      "6 key-down A\n7 pad dpleft down\n8 pad dpleft up\n9 key-up A\n",
                      Intro);
    game.Start();
    // One entry for each frame. The stick joins in frame 2 without a second 2, and the d-pad's
    // release in frame 3 leaves the stick holding A until frame 4. From frame 6 the keyboard holds
    // A, so the d-pad's press and release in 7 and 8 change nothing and only the key-up in 9 gives
    // 0.
    const int expected[] = {0, 2, 1, 1, 0, 0, 2, 1, 1, 0, 0};
    for (int frame = 0; frame <= 10; ++frame) {
        game.Frames(1);
        EXPECT_EQ(gInputManager->keys[KeyA], expected[frame]) << "after frame " << frame;
    }
}

TEST(Gamepad, PullingThePadOutReleasesEverythingItHeld) {
    // Start also pauses the game in frame 1, so the held states and their release are checked
    // while it is paused.
    HeadlessGame game("0 pad-connect\n1 pad a down\n1 pad x down\n1 pad dpright down\n"
                      "1 pad-axis righttrigger 1\n1 pad start down\n4 pad-disconnect\n",
                      Intro);
    game.Start();
    game.Frames(4);
    for (int key : {KeyW, KeyShift, KeyD, KeyEscape})
        EXPECT_EQ(gInputManager->keys[key], 1) << key;
    EXPECT_EQ(gInputManager->mouseLeft, 1);
    game.Frames(1);
    for (int k = 0; k < 256; ++k)
        EXPECT_EQ(gInputManager->keys[k], 0) << "key " << k << " stayed held";
    EXPECT_EQ(gInputManager->mouseLeft, 0);
}

// A pad plugged in again starts from nothing held: a stale button does not come back.
TEST(Gamepad, AReconnectedPadStartsWithNothingHeld) {
    // The second pad-connect comes with no disconnect before it, and it alone must let go of W by
    // frame 3. The button's late release in frame 5 then finds nothing held and must leave the key
    // at 0.
    HeadlessGame game("0 pad-connect\n1 pad a down\n3 pad-connect\n5 pad a up\n", Intro);
    game.Start();
    game.Frames(4);
    EXPECT_EQ(gInputManager->keys[KeyW], 0);
    game.Frames(3);
    EXPECT_EQ(gInputManager->keys[KeyW], 0);
}

TEST(Gamepad, StartPausesAndResumesLikeEscape) {
    // The release in frame 2 is needed for the press in frame 5 to count as a new one; a button
    // that stays down would not toggle the pause again.
    HeadlessGame game("0 pad-connect\n1 pad start down\n2 pad start up\n5 pad start down\n", Intro);
    game.Start();
    game.Frames(3);
    EXPECT_TRUE(game.engine->paused);
    game.Frames(4);
    EXPECT_FALSE(game.engine->paused);
}

TEST(Gamepad, TheRightStickSteersTheCursorAtAnAimableSpeedAndStopsAtTheEdge) {
    HeadlessGame game("0 mouse 100 100\n0 pad-connect\n1 pad-axis rightx 1\n2 pad-axis rightx 0\n"
                      "4 pad-axis righty 0.6\n5 pad-axis righty 0\n"
                      "7 pad-axis rightx -1\n",
                      Intro);
    game.Start();
    int x = 0, y = 0;
    game.Frames(2);
    // The 15 pixels below follow from a client height of 720: 1.25 * 720 / 60 = 15.
    game.window.CursorPosition(x, y);
    // One frame at full deflection: 1.25 client heights per second for 1/60 s.
    EXPECT_EQ(x, 100 + 15);
    EXPECT_EQ(y, 100);
    // Frames 2 to 5: the x axis is back at 0 from frame 2, so x stays at 115, and the y axis is
    // deflected for frame 4 alone.
    game.Frames(4);
    game.window.CursorPosition(x, y);
    EXPECT_EQ(x, 115);
    EXPECT_GT(y, 100) << "the stick's y points down, as the screen's does";
    EXPECT_LT(y, 100 + 15) << "a part deflection moves slower than a full one";
    // Far more than the way needs: from 115 at 15 pixels a frame the edge is reached in 8 frames,
    // and the rest push against it.
    game.Frames(60);
    game.window.CursorPosition(x, y);
    EXPECT_EQ(x, 0) << "held left, the cursor stops at the window's edge";
}

// The whole mechanic without a mouse: steer onto a box with the right stick, pull the trigger.
std::string BoxStage(const std::string& script) {
    SimOptions o;
    o.content = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/mass";
    o.level = ".\\Levels\\Boxes.level";
    o.frames = 30;
    o.inputText = script;
    SimRunner sim(o);
    EXPECT_EQ(sim.Run(), 0) << sim.error;
    // The searched text is 26 characters long, so the one character after it is the stage of the
    // first clickMass in the dump. This reads a single digit: a stage of 12 would come back as 1.
    // An empty string means the dump has no clickMass.
    size_t at = sim.dump.find("\"clickMass\":{\"stageIndex\":");
    return at == std::string::npos ? "" : sim.dump.substr(at + 26, 1);
}

TEST(Gamepad, TheRightStickAndTriggerClickABox) {
    // The stick is deflected for frames 1 to 8; at 15 pixels a frame that moves the cursor 120
    // pixels, from x 500 to 620. It rests from frame 9, before the click in frame 11.
    const std::string steer = "0 mouse 500 360\n0 pad-connect\n1 pad-axis rightx 1\n9 pad-axis rightx 0\n";
    EXPECT_EQ(BoxStage(steer + "11 pad-axis righttrigger 1\n12 pad-axis righttrigger 0\n"), "1");
    EXPECT_EQ(BoxStage(steer + "11 pad b down\n12 pad b up\n"), "1");
    // The control run: the same trigger pull with the cursor left at 500, which shows that the
    // steering is what made the clicks above hit.
    EXPECT_EQ(BoxStage("0 mouse 500 360\n0 pad-connect\n11 pad-axis righttrigger 1\n"), "0")
        << "without steering the cursor stays beside the box";
}

// The trace of a run on the real intro level, for comparing input methods.
std::string Trace(const std::string& script, long long frames) {
    SimOptions o;
    o.content = std::string(TALVE_SOURCE_DIR) + "/content";
    o.level = Intro;
    o.frames = frames;
    o.inputText = script;
    // These flags are static and can outlast a run in the same process. Clearing them gives each
    // run the same start, without which two equal scripts could give different traces.
    SMPlayerMove::landingPending = SMPlayerMove::jumpStarted = SMPlayerMove::moveAirborne = false;
    SimRunner sim(o);
    EXPECT_EQ(sim.Run(), 0) << sim.error;
    // The line of each frame plus the final dump, so that two equal results mean the runs agreed
    // all the way and not just at the end.
    std::string all;
    for (const std::string& line : sim.trace)
        all += line + "\n";
    return all + sim.dump;
}

// Walking and jumping with the pad or the arrow keys moves the player exactly as A, D and W do.
TEST(Gamepad, PadAndArrowKeysPlayExactlyAsTheKeysTheyStandFor) {
    // A hold of 40 from frame 10 is a press at 10 and a release at 50, and a tap is a release one
    // frame later. The pad script below spells out those same frames; its lines need not be in
    // frame order.
    const std::string keys = Trace("10 hold D 40\n30 tap W\n60 hold A 20\n", 100);
    // Without this check, two runs in which the player never moved would compare equal and prove
    // nothing.
    ASSERT_NE(keys, Trace("", 100)) << "the keys must move the player";
    EXPECT_EQ(Trace("0 pad-connect\n10 pad dpright down\n50 pad dpright up\n30 pad a down\n31 pad a up\n"
                    "60 pad-axis leftx -1\n80 pad-axis leftx 0\n",
                    100),
              keys);
    EXPECT_EQ(Trace("10 hold RIGHT 40\n30 tap UP\n60 hold LEFT 20\n", 100), keys);
}

// Grabbing: walk into the intro's first crate (reached after the opening credits, at about frame
// 830), grab it and pull it back.
TEST(Gamepad, TheShouldersAndTheWestButtonGrabAsShiftDoes) {
    // Shift is down from frame 900 to the end, so the grab spans both the walk to the crate and
    // the turn at 950, where D is let go and A begins to pull.
    const std::string keys = Trace("0 hold D 950\n900 hold SHIFT 200\n950 hold A 150\n", 1100);
    ASSERT_NE(keys, Trace("0 hold D 950\n950 hold A 150\n", 1100)) << "without the grab the crate stays";
    for (const char* grab : {"rightshoulder", "leftshoulder", "x"})
        EXPECT_EQ(Trace(std::string("0 pad-connect\n0 pad dpright down\n950 pad dpright up\n900 pad ") +
                            grab + " down\n1100 pad " + grab + " up\n950 pad-axis leftx -1\n",
                        1100),
                  keys)
            << grab;
}

TEST(Gamepad, ScriptLinesAreChecked) {
    std::vector<ScriptedEvent> events;
    std::string error;
    for (const char* bad :
         {"1 pad z down", "1 pad a sideways", "1 pad a", "1 pad-axis leftx 2", "1 pad-axis leftx nan",
          "1 pad-axis middle 0", "1 pad-connect now", "1 focus-out x"}) {
        error.clear();
        EXPECT_FALSE(InputScript::Parse(std::string("0 pad-connect\n") + bad + "\n", events, error)) << bad;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << bad << ": " << error;
    }
    // Drops whatever the refused scripts may have left, since the count below must be of this
    // script alone.
    events.clear();
    ASSERT_TRUE(InputScript::Parse("3 pad-axis righty -0.5\n4 focus-in\n", events, error)) << error;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].frame, 3);
    EXPECT_EQ(events[0].message.type, WindowEvent::PadAxisMoved);
    // For a stick or trigger event the message's key holds the axis and its value the deflection.
    EXPECT_EQ(events[0].message.key, static_cast<int>(PadAxis::RightY));
    EXPECT_FLOAT_EQ(events[0].message.value, -0.5f);
    EXPECT_EQ(events[1].message.type, WindowEvent::FocusGained);
}

} // namespace
