// Starts the real game in a real window on a private Xvfb server and closes the window the
// way a window manager does (WM_DELETE_WINDOW); the game must end cleanly with status 0.
// Skipped when Xvfb is not installed.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Last: Xlib's macros (None, Bool...) would clash with the headers above.
#include "support/DynamicXlib.h"
#include "support/PrivateXServer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using xtest::FindWindow;
using xtest::IgnoreXError;
using xtest::OnPath;
using xtest::StartXvfb;
using xtest::Xlib;

// Windows come and go while the game starts: a query on a vanished one is not an error here.
// Waits for a child to end; its exit status, or -1 after the timeout.
int WaitExit(pid_t pid, std::chrono::seconds timeout) {
    auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

// One run of the real game on a private X server: started, its window found, then closed.
class GameWindowSmoke : public testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
        if (!x.Ok())
            GTEST_SKIP() << "libX11 is not available";
        xvfb = StartXvfb(displayName);
        if (xvfb < 0)
            GTEST_SKIP() << "Xvfb did not start";
        data = fs::temp_directory_path() / ("talve-smoke-" + std::to_string(getpid()));
        fs::create_directories(data);
    }

    void TearDown() override {
        if (display)
            x.CloseDisplay(display);
        if (game > 0 && exitStatus == -1) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            WaitExit(xvfb, std::chrono::seconds(10));
        }
        std::error_code ec;
        fs::remove_all(data, ec);
    }

    // Starts the game with SDL's audio driver `audio` and waits for its window.
    void Start(const char* audio) {
        game = fork();
        if (game == 0) {
            setenv("DISPLAY", displayName.c_str(), 1);
            setenv("SDL_AUDIODRIVER", audio, 1);
            setenv("SDL_DISKAUDIOFILE", (data / "audio.raw").c_str(), 1);
            setenv("XDG_DATA_HOME", data.c_str(), 1);
            // The system's GL, X11 and D-Bus libraries keep allocations until exit (some behind
            // frames the leak checker cannot name), so leaks are not judged in this one process;
            // the unit tests check our own code for leaks.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            std::string exe = std::string(TALVE_BINARY_DIR) + "/talve";
            chdir("/"); // the game finds its content beside the executable, not in the working folder
            execl(exe.c_str(), "talve", static_cast<char*>(nullptr));
            _exit(127);
        }
        x.SetErrorHandler(IgnoreXError);
        display = x.OpenDisplay(displayName.c_str());
        ASSERT_NE(display, nullptr);
        for (auto end = Clock::now() + std::chrono::seconds(30); !window && Clock::now() < end;) {
            window = FindWindow(x, display, DefaultRootWindow(display), "TALVE");
            int status = 0;
            if (!window && waitpid(game, &status, WNOHANG) == game) {
                exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                FAIL() << "the game ended before its window appeared";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_NE(window, 0u) << "no window titled TALVE appeared";
    }

    // Closes the window the way a window manager does and waits for the game to end.
    void Close() {
        xtest::CloseWindow(x, display, window);
        exitStatus = WaitExit(game, std::chrono::seconds(30));
    }

    Xlib x;
    std::string displayName;
    pid_t xvfb = -1;
    pid_t game = -1;
    int exitStatus = -1;
    fs::path data;
    Display* display = nullptr;
    Window window = 0;
};

TEST_F(GameWindowSmoke, ClosingTheWindowEndsTheGameCleanly) {
    ASSERT_NO_FATAL_FAILURE(Start("dummy"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // let a few frames run
    Close();
    EXPECT_EQ(exitStatus, 0) << "the game did not end cleanly after its window was closed";
}

// Presses a key as the X server's test extension does: the same path as a real keyboard.
bool PressKey(Display* display, const char* keysymName) {
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    auto fake = xtst ? reinterpret_cast<int (*)(Display*, unsigned, int, unsigned long)>(
                           dlsym(xtst, "XTestFakeKeyEvent"))
                     : nullptr;
    auto toKeysym = x11 ? reinterpret_cast<KeySym (*)(const char*)>(dlsym(x11, "XStringToKeysym")) : nullptr;
    auto toKeycode =
        x11 ? reinterpret_cast<KeyCode (*)(Display*, KeySym)>(dlsym(x11, "XKeysymToKeycode")) : nullptr;
    auto flush = x11 ? reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XFlush")) : nullptr;
    bool ok = fake && toKeysym && toKeycode && flush;
    if (ok) {
        KeyCode code = toKeycode(display, toKeysym(keysymName));
        fake(display, code, 1, 0);
        flush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        fake(display, code, 0, 0);
        flush(display);
    }
    // The libraries stay loaded: the test extension hooks itself into the open display.
    return ok;
}

// Through SDL's disk audio driver the mixed output lands in a file: the intro's ambient loop,
// reached with the level shortcut 1, must make it non-silent.
TEST_F(GameWindowSmoke, TheIntroPlaysItsAmbientSoundInTheRealWindow) {
    ASSERT_NO_FATAL_FAILURE(Start("disk"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (!PressKey(display, "1")) {
        Close();
        GTEST_SKIP() << "the X test extension library is not available";
    }
    // The output is written as it is mixed; a slow machine needs longer to reach the intro.
    bool heard = false;
    size_t written = 0;
    for (auto end = Clock::now() + std::chrono::seconds(30); !heard && Clock::now() < end;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        std::ifstream raw(data / "audio.raw", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
        written = bytes.size();
        heard = bytes.find_first_not_of('\0') != std::string::npos;
    }
    Close();
    EXPECT_EQ(exitStatus, 0);
    EXPECT_GT(written, 0u) << "the audio device wrote nothing";
    EXPECT_TRUE(heard) << "the output stayed silent";
}

} // namespace
