/*
 * Checks that the window manager creates its window at 1280 x 720, publishes itself through
 * gWindowManager, resizes the window and hands pumped messages to the input manager. The headless
 * window stands in for the screen, and a subclass whose Create fails covers the error path.
 */
#include "engine/WindowManager.h"
#include "engine/InputManager.h"
#include "graphics/Graphics.h"
#include "platform/headless/HeadlessWindow.h"

#include <gtest/gtest.h>

namespace {

// A window that cannot be created.
class BrokenWindow : public HeadlessWindow {
public:
    bool Create(const std::string&, int, int) override { return false; }
    void ShowMessageBox(const std::string& text, const std::string& caption) override {
        shownText = text;
        shownCaption = caption;
    }
    std::string shownText, shownCaption;
};

TEST(WindowManager, CreatesTheWindowAndSetsItsPointer) {
    HeadlessWindow window;
    {
        // The inner scope destroys the manager while the window still exists, so the cleared
        // global pointer can be checked afterwards.
        WindowManager manager(&window);
        EXPECT_TRUE(window.Exists());
        EXPECT_EQ(gWindowManager, &manager);
        EXPECT_EQ(manager.width, 1280);
        EXPECT_EQ(manager.height, 720);
        int w = 0, h = 0;
        window.ClientSize(w, h);
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);
    }
    EXPECT_EQ(gWindowManager, nullptr);
}

TEST(WindowManager, FailedCreationShowsTheMessageAndLeavesNoPointer) {
    BrokenWindow window;
    // Capturing starts before construction because the constructor itself reports the failure,
    // both on stderr and in a message box.
    testing::internal::CaptureStderr();
    WindowManager manager(&window);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(window.shownText, "Failed to Create the window!");
    EXPECT_EQ(window.shownCaption, "LM407");
    EXPECT_NE(err.find("Failed to Create the window!"), std::string::npos);
    EXPECT_EQ(gWindowManager, nullptr);
    manager.Update(0); // nothing to pump, no crash
}

TEST(WindowManager, SetWindowSizeTruncatesAndPassesTheFullScreenMode) {
    HeadlessWindow window(1920, 1080);
    WindowManager manager(&window);
    Graphics graphics(&window);
    manager.SetWindowSize(99.7f, 50.2f);
    // The fraction is cut off, not rounded: 99.7 becomes 99, where rounding would give 100.
    EXPECT_EQ(manager.width, 99);
    EXPECT_EQ(manager.height, 50);
    int w = 0, h = 0;
    window.ClientSize(w, h);
    EXPECT_EQ(w, 99);
    EXPECT_EQ(h, 50);
    EXPECT_FALSE(window.FullScreen());
    // SetWindowSize takes the mode from the graphics object, so a change of this flag reaches the
    // window only with the next call.
    graphics.fullScreen = true;
    manager.SetWindowSize(1920, 1080);
    EXPECT_TRUE(window.FullScreen());
}

TEST(WindowManager, KeysReachTheInputManagerOnlyInThePump) {
    HeadlessWindow window;
    WindowManager manager(&window);
    InputManager input;
    input.Initialize();
    ScriptedEvent down;
    down.message.type = WindowEvent::KeyDown;
    down.message.key = 0x44;
    ScriptedEvent right = down;
    right.message.type = WindowEvent::RightDown;
    window.SetScript({down, right});
    EXPECT_EQ(input.keys[0x44], 0);
    // Setting the script delivers nothing; this one update pumps both events. The values stay at
    // the raw 1 because the input manager is not updated here.
    manager.Update(0);
    EXPECT_EQ(input.keys[0x44], 1);
    EXPECT_EQ(input.mouseRight, 1);
}

} // namespace
