#pragma once
#include "platform/Platform.h"
#include "platform/ViewSize.h"

#include <memory>
#include <string>

class HeadlessWindow;

// The backend a program runs the game on, made from a choice. While it lives it is the platform
// (GetPlatform() points at its parts); when it ends the platform it found comes back, and then
// the parts, which it owns, go.
class PlatformBackend {
public:
    enum class Kind {
        Desktop,   // an SDL window drawn with OpenGL, SDL audio, the system clock
        Offscreen, // a scripted window, OpenGL drawing into an offscreen surface, silent audio
        Recording, // a scripted window, a device that only records the draws, silent audio
    };

    struct Choice {
        Kind kind = Kind::Desktop;
        std::string content;   // the folder holding Levels/, Objects/, ...
        std::string documents; // where saves and settings go
        // The scripted window's screen, the size full screen takes (not on the desktop).
        int screenWidth = View::Width, screenHeight = View::Height;
        // The system clock instead of simulated time that moves only while the game waits
        // (always the system clock on the desktop).
        bool systemClock = false;
    };

    explicit PlatformBackend(const Choice& choice);
    ~PlatformBackend();
    PlatformBackend(const PlatformBackend&) = delete;
    PlatformBackend& operator=(const PlatformBackend&) = delete;

    IWindow& Window() const { return *window; }
    // The scripted window of the windowless kinds; null on the desktop.
    HeadlessWindow* ScriptedWindow() const { return scripted; }

private:
    static std::unique_ptr<IWindow> MakeWindow(const Choice& choice);
    static std::unique_ptr<IClock> MakeClock(const Choice& choice);
    static std::unique_ptr<IAudioDevice> MakeAudio(Kind kind);
    static std::function<IRenderDevice*(IWindow*)> RenderDeviceMaker(Kind kind);

    Platform saved;
    std::unique_ptr<IWindow> window;
    HeadlessWindow* scripted = nullptr;
    std::unique_ptr<IClock> clock;
    std::unique_ptr<IFileSystem> files;
    std::unique_ptr<IAudioDevice> audio;
};
