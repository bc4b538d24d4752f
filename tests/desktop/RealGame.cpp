/*
 * Forks a child that becomes the program under test on the private display, while the parent polls
 * it every 50 ms until it ends or the limit passes. Each pass checks for an exit first, then
 * inspects the windows over the parent's own X connection, then sends the stop signal if it is
 * due. The child's stderr goes to a temporary file, which the parent reads back once the child has
 * been reaped.
 */
#include "RealGame.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Last: Xlib's macros (None, Bool...) would clash with the headers above.
#include "support/DynamicXlib.h"
#include "support/PrivateXServer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using xtest::CloseWindow;
using xtest::FindWindow;
using xtest::IgnoreXError;
using xtest::Xlib;

// The width of the first picture in the window's _NET_WM_ICON (width, height, pixels...), or 0.
int IconWidth(Xlib& x, ::Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Atom icon = x.InternAtom(display, "_NET_WM_ICON", False);
    int width = 0;
    // Xlib hands back format 32 items as C longs, even where a long has 64 bits, hence the cast
    // below. Two items are enough, as the width comes first.
    if (x.GetWindowProperty(display, window, icon, 0, 2, False, AnyPropertyType, &type, &format, &count,
                            &after, &data) == Success &&
        data && format == 32 && count >= 1)
        width = static_cast<int>(reinterpret_cast<unsigned long*>(data)[0]);
    if (data)
        x.Free(data);
    return width;
}

} // namespace

bool XvfbServer::Installed() {
    return xtest::OnPath("Xvfb");
}

XvfbServer::XvfbServer() {
    if (Installed())
        pid = xtest::StartXvfb(display);
}

XvfbServer::~XvfbServer() {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

GameRun XvfbServer::Run(const fs::path& exe, const std::map<std::string, std::string>& env,
                        std::chrono::milliseconds stopAfter, std::chrono::seconds limit) {
    GameRun run;
    // Named before the fork, so both processes hold the same path; a later run in this process
    // reuses it and O_TRUNC empties it.
    fs::path errors = fs::temp_directory_path() / ("talve-desktop-stderr-" + std::to_string(getpid()));
    pid_t game = fork();
    if (game == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // System GL and X11 libraries keep allocations until exit; our code is leak-checked elsewhere.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // Applied last and overwriting, so a caller's entry wins over the defaults above.
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        int out = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0)
            dup2(out, STDERR_FILENO);
        if (chdir("/") != 0) // the game finds its content from its own path, not the working folder
            _exit(126);
        execl(exe.c_str(), exe.filename().c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit keeps the child from running the parent's exit
        // handlers.
        _exit(127);
    }
    Xlib x;
    ::Display* xdisplay = nullptr;
    if (x.Ok()) {
        // Xlib's default handler would end the test process on an error, such as a window that
        // vanishes between being found and being read.
        x.SetErrorHandler(IgnoreXError);
        xdisplay = x.OpenDisplay(display.c_str());
    }
    auto start = Clock::now();
    bool stopped = false;
    while (Clock::now() < start + limit) {
        int status = 0;
        if (waitpid(game, &status, WNOHANG) == game) {
            // An exit with 1 gives 1; a death by SIGTERM (15) gives 143.
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (xdisplay) {
            Window box = FindWindow(x, xdisplay, DefaultRootWindow(xdisplay), "LM407");
            if (box) {
                run.sawMessageBox = true;
                CloseWindow(x, xdisplay, box);
            }
            // Tried again on each pass until a width is read.
            if (run.iconWidth == 0)
                if (Window gameWindow = FindWindow(x, xdisplay, DefaultRootWindow(xdisplay), "TALVE"))
                    run.iconWidth = IconWidth(x, xdisplay, gameWindow);
        }
        if (!stopped && stopAfter.count() > 0 && Clock::now() >= start + stopAfter) {
            kill(game, SIGTERM);
            stopped = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Still -1 means the loop never reaped the child; SIGKILL cannot be caught, so the blocking
    // wait ends.
    if (run.status == -1) {
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
    }
    if (xdisplay)
        x.CloseDisplay(xdisplay);
    std::ifstream in(errors);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::error_code ec;
    fs::remove(errors, ec);
    return run;
}
