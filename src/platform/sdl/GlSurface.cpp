/*
 * Wraps SDL's window and OpenGL context calls for a desktop window, passing contexts around as
 * plain pointers.
 */
#include "platform/sdl/GlSurface.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

void* GlSurface::CreateContext(SDL_Window* window, bool vsync) {
    // SDL reads these attributes when it creates a context, so they must be set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return nullptr;
    // The version can only be asked of a current context; epoxy reports 3.3 as 33. A context that
    // fails either test is deleted here, so the caller gets nothing to clean up.
    if (SDL_GL_MakeCurrent(window, context) != 0 || epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    return context;
}

void GlSurface::DeleteContext(void* context) {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

bool GlSurface::MakeCurrent(SDL_Window* window, void* context) {
    if (SDL_GL_GetCurrentContext() == context)
        return true;
    return SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context)) == 0;
}

void GlSurface::DrawableSize(SDL_Window* window, int& width, int& height) {
    SDL_GL_GetDrawableSize(window, &width, &height);
}

void GlSurface::Swap(SDL_Window* window) {
    SDL_GL_SwapWindow(window);
}

void GlSurface::DestroyWindow(SDL_Window* window) {
    SDL_DestroyWindow(window);
}
