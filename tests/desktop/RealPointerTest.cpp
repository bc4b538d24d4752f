// The game's cursor in a real SDL window on a private X server: after every kind of pointer
// motion it must be where the system pointer is. Absolute moves (a tablet, a touchscreen, a
// remote desktop, xdotool) reach the window as plain motion events, without the raw device events
// of a mouse.
#include "platform/sdl/SdlWindow.h"

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "support/LeakCheck.h"

// Last: Xlib's macros (None, Bool...) would clash with the headers above.
#include "support/DynamicXlib.h"
#include "support/PrivateXServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window is smaller than the 1280 x 720 screen, so that the pointer can also be outside it.
const int WindowWidth = 640, WindowHeight = 360;

class RealPointer : public testing::Test {
protected:
    void SetUp() override {
        if (!xtest::OnPath("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
        if (!x.Ok() || !x.WarpPointer || !x.QueryPointer)
            GTEST_SKIP() << "libX11 is not available";
        xvfb = xtest::StartXvfb(name);
        if (xvfb < 0)
            GTEST_SKIP() << "Xvfb did not start";
        const char* old = std::getenv("DISPLAY");
        savedDisplay = old ? old : "";
        hadDisplay = old != nullptr;
        setenv("DISPLAY", name.c_str(), 1);
        display = x.OpenDisplay(name.c_str());
        ASSERT_NE(display, nullptr);
        root = DefaultRootWindow(display);
        xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (xtst) {
            fakeMotion = reinterpret_cast<FakeMotion>(dlsym(xtst, "XTestFakeMotionEvent"));
            fakeRelative = reinterpret_cast<FakeRelative>(dlsym(xtst, "XTestFakeRelativeMotionEvent"));
        }
        window = std::make_unique<SdlWindow>();
        if (!CreateWindow())
            GTEST_SKIP() << "no SDL window on the private server";
        Pump(std::chrono::milliseconds(300)); // mapped and shown
    }
    void TearDown() override {
        window.reset();
        if (display)
            x.CloseDisplay(display);
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
        if (hadDisplay)
            setenv("DISPLAY", savedDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

    // SDL's video start (D-Bus, the GL driver) keeps allocations until the process ends; they
    // are not this code's to free, so the leak checker does not look at them.
    bool CreateWindow() {
        xtest::UncheckedAllocations systemLibraries;
        return window->Create("TALVE", WindowWidth, WindowHeight);
    }
    void Pump(std::chrono::milliseconds time) {
        std::vector<WindowEvent> events;
        for (auto end = Clock::now() + time; Clock::now() < end;) {
            window->Pump(events);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Where the X server has the pointer, in screen pixels.
    void SystemPointer(int& px, int& py) {
        Window r = 0, child = 0;
        int wx = 0, wy = 0;
        unsigned mask = 0;
        x.QueryPointer(display, root, &r, &child, &px, &py, &wx, &wy, &mask);
    }
    // Pumps until the window reports the system pointer's position (or a second has passed).
    void ExpectCursorFollows(const std::string& how) {
        int px = 0, py = 0, cx = -1, cy = -1;
        SystemPointer(px, py);
        for (auto end = Clock::now() + std::chrono::seconds(1); Clock::now() < end;) {
            Pump(std::chrono::milliseconds(20));
            window->CursorPosition(cx, cy);
            if (cx == px && cy == py)
                break;
        }
        EXPECT_EQ(cx, px) << how << " to " << px << "," << py;
        EXPECT_EQ(cy, py) << how << " to " << px << "," << py;
    }

    using FakeMotion = int (*)(::Display*, int, int, int, unsigned long);
    using FakeRelative = int (*)(::Display*, int, int, unsigned long);
    xtest::Xlib x;
    std::string name, savedDisplay;
    bool hadDisplay = false;
    pid_t xvfb = -1;
    ::Display* display = nullptr;
    Window root = 0;
    void* xtst = nullptr; // stays loaded: the extension hooks itself into the open display
    FakeMotion fakeMotion = nullptr;
    FakeRelative fakeRelative = nullptr;
    std::unique_ptr<SdlWindow> window;
};

struct Spot {
    int x, y;
};

TEST_F(RealPointer, AWarpMovesTheCursorInsideAndOutsideTheWindow) {
    // Inside, outside to the right and below, inside again, on the corner.
    for (Spot s :
         {Spot{100, 200}, Spot{900, 500}, Spot{320, 180}, Spot{639, 359}, Spot{5, 700}, Spot{1, 1}}) {
        x.WarpPointer(display, 0, root, 0, 0, 0, 0, s.x, s.y);
        x.Sync(display, False);
        ExpectCursorFollows("XWarpPointer");
    }
}

TEST_F(RealPointer, TestExtensionMotionAbsoluteAndRelativeMovesTheCursor) {
    if (!fakeMotion || !fakeRelative)
        GTEST_SKIP() << "the X test extension library is not available";
    for (Spot s : {Spot{50, 60}, Spot{1000, 100}, Spot{400, 300}}) {
        fakeMotion(display, -1, s.x, s.y, 0);
        x.Sync(display, False);
        ExpectCursorFollows("absolute XTest motion");
    }
    for (Spot d : {Spot{-30, 20}, Spot{400, 0}, Spot{-500, -100}}) {
        fakeRelative(display, d.x, d.y, 0);
        x.Sync(display, False);
        ExpectCursorFollows("relative XTest motion");
    }
}

// The game controller's right stick warps the cursor through the window itself.
TEST_F(RealPointer, TheWindowsOwnWarpIsReadBack) {
    for (Spot s : {Spot{10, 20}, Spot{600, 340}}) {
        window->WarpCursor(s.x, s.y);
        ExpectCursorFollows("SDL_WarpMouseInWindow");
        int px = 0, py = 0;
        SystemPointer(px, py);
        EXPECT_EQ(px, s.x);
        EXPECT_EQ(py, s.y);
    }
}

} // namespace
