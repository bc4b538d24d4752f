/*
 * Makes a temporary context on the window, reads its version string and deletes the context again,
 * leaving none current.
 */
#include "platform/sdl/GlVersionProbe.h"

#include <SDL.h>

namespace {

constexpr unsigned GlVersionName = 0x1F02; // GL_VERSION

} // namespace

std::string ProbeGlVersion(SDL_Window* window) {
    if (!window)
        return "none";
    // Whatever the driver offers by default: no version or profile asked for.
    SDL_GL_ResetAttributes();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return "none";
    // Stays when a context was made but its version could not be read, unlike "none".
    std::string version = "unknown";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString && SDL_GL_MakeCurrent(window, context) == 0) {
        const unsigned char* text = getString(GlVersionName);
        // Copied now, since the driver owns the text and the context is deleted below.
        if (text)
            version = reinterpret_cast<const char*>(text);
    }
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    return version;
}
