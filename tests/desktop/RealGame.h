#pragma once
// Runs a real game binary on a private Xvfb server: its exit status and what it wrote on stderr.
// Message boxes the game shows are closed the way a window manager closes a window.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>

struct GameRun {
    int status = -1; // exit status; 128 + signal when killed; -1 when it did not end in time
    std::string errors;
    bool sawMessageBox = false;
    int iconWidth = 0; // the width of the icon the game's window carries (0: none seen)
};

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    static bool Installed();
    bool Running() const { return pid > 0; }
    const std::string& Display() const { return display; }

    // Runs `exe` with `env` added to the environment. After `stopAfter` (when not zero) the game
    // gets SIGTERM, as a session manager sends it; it must end before `limit`.
    GameRun Run(const std::filesystem::path& exe, const std::map<std::string, std::string>& env,
                std::chrono::milliseconds stopAfter, std::chrono::seconds limit);

private:
    pid_t pid = -1;
    std::string display;
};
