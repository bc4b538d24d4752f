#include "engine/Engine.h"
#include "engine/WindowManager.h"
#include "graphics/Graphics.h"
#include "platform/IWindow.h"
#include "platform/disk/ContentFolder.h"
#include "platform/disk/DiskFileSystem.h"
#include "platform/sdl/AllocationPolicy.h"
#include "platform/sdl/GlVersionProbe.h"
#include "platform/sdl/PlatformBackend.h"
#include "platform/sdl/ProcessPriority.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const MessageCaption = "LM407";

// A start-up failure the game cannot play through: told on stderr and in a message box.
int Fail(IWindow& window, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", MessageCaption, text.c_str());
    window.ShowMessageBox(text, MessageCaption);
    return 1;
}

// Joins the folders tried with "and": two candidates A and B give "looked for A and B".
std::string MissingContentText(const std::string& executableFolder) {
    std::string text = "Cannot find the game's content folder; looked for";
    std::vector<std::string> tried = ContentFolder::Candidates(executableFolder);
    for (size_t i = 0; i < tried.size(); ++i)
        text += (i == 0 ? " " : " and ") + tried[i];
    return text;
}

int RunGame(IWindow& window) {
    RaiseProcessPriority();
    Engine* engine = new Engine();
    if (!gWindowManager) {
        // Without a window the game could never be closed: it ends here (the user has been told).
        delete engine;
        return 1;
    }
    engine->Initialize();
    if (!gGraphics->device) {
        // Nothing could ever be drawn: a black window forever helps nobody.
        std::string version = ProbeGlVersion(static_cast<SDL_Window*>(window.NativeHandle()));
        engine->Shutdown();
        delete engine;
        return Fail(window, "TALVE needs OpenGL 3.3; this system offers OpenGL " + version);
    }
    engine->Update(0.0f);
    engine->Shutdown();
    std::string failure = engine->failure;
    delete engine;
    return failure.empty() ? 0 : Fail(window, failure);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("TALVE %s\n", TALVE_VERSION);
        return 0;
    }
    UseReturnableLargeAllocations();
    std::string executableFolder = DiskFileSystem::ExecutableFolder();
    std::string content = ContentFolder::Find(executableFolder);
    if (content.empty()) {
        SdlWindow window; // never opened: it only carries the message box
        return Fail(window, MissingContentText(executableFolder));
    }
    PlatformBackend backend({PlatformBackend::Kind::Desktop, content, DiskFileSystem::UserDataHome()});
    return RunGame(backend.Window());
}
