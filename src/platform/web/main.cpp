// The entry point of the game in a browser. The page may pass `--level PATH` (start there
// instead of the splash screen) and `--fixed-clock` (every frame lasts exactly 1/60 s and the
// calendar is fixed, as in talve-sim) and `--capture-frame N` (keep the pixels of frame N, the
// first being 0, and stop there), which the page's tests use.
#include "engine/Engine.h"
#include "engine/WindowManager.h"
#include "graphics/Graphics.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebClock.h"
#include "platform/web/WebFileSystem.h"
#include "platform/web/WebMainLoop.h"
#include "platform/web/WebRenderDevice.h"
#include "platform/web/WebWindow.h"

#include <cstdlib>
#include <cstring>
#include <emscripten.h>
#include <string>

namespace {

const char* const MessageCaption = "LM407";

struct Options {
    std::string level;
    bool fixedClock = false;
    long long captureFrame = -1;
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc)
            options.level = argv[++i];
        else if (std::strcmp(argv[i], "--fixed-clock") == 0)
            options.fixedClock = true;
        else if (std::strcmp(argv[i], "--capture-frame") == 0 && i + 1 < argc)
            options.captureFrame = std::atoll(argv[++i]);
    }
    return options;
}

IClock* MakeClock(const Options& options) {
    if (options.fixedClock)
        return new HeadlessClock();
    return new WebClock();
}

int Fail(IWindow& window, const std::string& text) {
    window.ShowMessageBox(text, MessageCaption);
    return 1;
}

} // namespace

// Everything made here lives as long as the page.
int main(int argc, char** argv) {
    Options options = ReadOptions(argc, argv);
    auto* window = new WebWindow();
    Platform& platform = GetPlatform();
    platform.window = window;
    platform.clock = MakeClock(options);
    platform.files = new WebFileSystem();
    platform.audio = new WebAudioDevice();
    platform.makeRenderDevice = MakeWebRenderDevice;

    auto* engine = new Engine();
    if (!options.level.empty())
        engine->firstLevel = options.level;
    if (!gWindowManager)
        return Fail(*window, "The page has no canvas for the game");
    engine->Initialize();
    if (!gGraphics->device) {
        engine->Shutdown();
        delete engine;
        return Fail(*window, "TALVE needs WebGL 2, which this browser does not offer");
    }
    auto* loop = new WebMainLoop(engine, options.captureFrame);
    loop->Start();
    return 0;
}

// What the page asks of the running game.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* talve_state() {
    WebMainLoop* loop = WebMainLoop::Running();
    return loop ? loop->State().c_str() : "null";
}

EMSCRIPTEN_KEEPALIVE double talve_frame_ms() {
    WebMainLoop* loop = WebMainLoop::Running();
    return loop ? loop->LastFrameMilliseconds() : 0;
}

EMSCRIPTEN_KEEPALIVE void talve_request_capture() {
    if (WebMainLoop* loop = WebMainLoop::Running())
        loop->RequestCapture();
}

// The captured frame: its pixels, and through the two out-parameters its size (0 x 0 for none).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* talve_captured(int* width, int* height) {
    WebMainLoop* loop = WebMainLoop::Running();
    *width = loop ? loop->CapturedWidth() : 0;
    *height = loop ? loop->CapturedHeight() : 0;
    return loop && !loop->Captured().empty() ? loop->Captured().data() : nullptr;
}

} // extern "C"
