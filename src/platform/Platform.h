#pragma once
#include <functional>

class IWindow;
class IClock;
class IFileSystem;
class IRenderDevice;
class IAudioDevice;

// The backend chosen once: the game, talve-sim and the benchmarks fill it through a
// PlatformBackend (platform/sdl/), the browser build by hand. Subsystems reach the operating
// system only through these interfaces.
struct Platform {
    IWindow* window = nullptr;
    IClock* clock = nullptr;
    IFileSystem* files = nullptr;
    IAudioDevice* audio = nullptr;
    // Makes the render device for the window (the window may not exist); may return null.
    std::function<IRenderDevice*(IWindow*)> makeRenderDevice;
};

Platform& GetPlatform();
