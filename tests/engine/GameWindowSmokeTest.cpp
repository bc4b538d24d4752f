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
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Last: Xlib's macros (None, Bool...) would clash with the headers above.
#include <X11/Xlib.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The few Xlib calls the test needs, loaded at run time (the tests do not link Xlib).
struct Xlib {
    void* library = dlopen("libX11.so.6", RTLD_NOW);
    template <class F> F Get(const char* name) {
        return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
    }
    decltype(&XOpenDisplay) OpenDisplay = Get<decltype(&XOpenDisplay)>("XOpenDisplay");
    decltype(&XCloseDisplay) CloseDisplay = Get<decltype(&XCloseDisplay)>("XCloseDisplay");
    decltype(&XQueryTree) QueryTree = Get<decltype(&XQueryTree)>("XQueryTree");
    decltype(&XFetchName) FetchName = Get<decltype(&XFetchName)>("XFetchName");
    decltype(&XFree) Free = Get<decltype(&XFree)>("XFree");
    decltype(&XInternAtom) InternAtom = Get<decltype(&XInternAtom)>("XInternAtom");
    decltype(&XSendEvent) SendEvent = Get<decltype(&XSendEvent)>("XSendEvent");
    decltype(&XFlush) Flush = Get<decltype(&XFlush)>("XFlush");
    decltype(&XSetErrorHandler) SetErrorHandler = Get<decltype(&XSetErrorHandler)>("XSetErrorHandler");
    bool Ok() const {
        return OpenDisplay && CloseDisplay && QueryTree && FetchName && Free && InternAtom && SendEvent &&
               Flush && SetErrorHandler;
    }
    ~Xlib() {
        if (library)
            dlclose(library);
    }
};

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

// Starts Xvfb on a free display; returns its pid and the display name, or -1.
pid_t StartXvfb(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    display = ":" + number;
    return pid;
}

// Windows come and go while the game starts: a query on a vanished one is not an error here.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

Window FindWindow(Xlib& x, Display* display, Window parent, const char* title) {
    Window root = 0, parentOut = 0, *children = nullptr;
    unsigned count = 0;
    if (!x.QueryTree(display, parent, &root, &parentOut, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (x.FetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0)
                found = children[i];
            x.Free(name);
        }
        if (!found)
            found = FindWindow(x, display, children[i], title);
    }
    if (children)
        x.Free(children);
    return found;
}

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

TEST(GameWindowSmoke, ClosingTheWindowEndsTheGameCleanly) {
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed";
    Xlib x;
    if (!x.Ok())
        GTEST_SKIP() << "libX11 is not available";
    std::string displayName;
    pid_t xvfb = StartXvfb(displayName);
    if (xvfb < 0)
        GTEST_SKIP() << "Xvfb did not start";

    fs::path data = fs::temp_directory_path() / ("talve-smoke-" + std::to_string(getpid()));
    fs::create_directories(data);
    pid_t game = fork();
    if (game == 0) {
        setenv("DISPLAY", displayName.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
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
    Display* display = x.OpenDisplay(displayName.c_str());
    ASSERT_NE(display, nullptr);
    Window window = 0;
    int earlyExit = -1;
    for (auto end = Clock::now() + std::chrono::seconds(30); !window && Clock::now() < end;) {
        window = FindWindow(x, display, DefaultRootWindow(display), "TALVE");
        int status = 0;
        if (!window && waitpid(game, &status, WNOHANG) == game) {
            earlyExit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    int status = -1;
    if (window) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // let a few frames run
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = x.InternAtom(display, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(x.InternAtom(display, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        x.SendEvent(display, window, False, NoEventMask, &close);
        x.Flush(display);
        status = WaitExit(game, std::chrono::seconds(30));
    }
    x.CloseDisplay(display);
    if (status == -1 && earlyExit == -1) {
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
    }
    kill(xvfb, SIGTERM);
    WaitExit(xvfb, std::chrono::seconds(10));
    fs::remove_all(data);

    ASSERT_EQ(earlyExit, -1) << "the game ended before its window appeared";
    ASSERT_NE(window, 0u) << "no window titled TALVE appeared";
    EXPECT_EQ(status, 0) << "the game did not end cleanly after its window was closed";
}

} // namespace
