#include "platform/sdl/OffscreenRenderDevice.h"

#include "platform/sdl/GlRenderDevice.h"

#include <SDL2/SDL.h>
#include <string>

namespace {

// Starts SDL video for an offscreen window: with the offscreen driver unless video already runs.
bool StartOffscreenVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const char* old = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string previous = old ? old : "";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, old ? previous.c_str() : nullptr);
    return ok;
}

} // namespace

IRenderDevice* MakeOffscreenRenderDevice(int width, int height) {
    if (!StartOffscreenVideo())
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window =
        SDL_CreateWindow("TALVE offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The device owns the window from here on, also when it fails.
    return GlRenderDevice::Create(window, true, false, width, height);
}
