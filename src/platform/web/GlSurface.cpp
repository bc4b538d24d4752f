// GlSurface in a browser: the WebGL 2 context of the page's canvas (#canvas). The window handle
// only stands for that canvas. The browser shows what was drawn when the animation frame ends,
// so there is nothing to swap.
#include "platform/sdl/GlSurface.h"

#include <cstdint>
#include <emscripten/html5.h>

namespace {

const char* const Canvas = "#canvas";

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE Handle(void* context) {
    return static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(context));
}

} // namespace

void* GlSurface::CreateContext(SDL_Window*, bool) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(Canvas, &attributes);
    if (context <= 0)
        return nullptr;
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(context);
        return nullptr;
    }
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(context));
}

void GlSurface::DeleteContext(void* context) {
    emscripten_webgl_destroy_context(Handle(context));
}

bool GlSurface::MakeCurrent(SDL_Window*, void* context) {
    if (emscripten_webgl_get_current_context() == Handle(context))
        return true;
    return emscripten_webgl_make_context_current(Handle(context)) == EMSCRIPTEN_RESULT_SUCCESS;
}

void GlSurface::DrawableSize(SDL_Window*, int& width, int& height) {
    emscripten_get_canvas_element_size(Canvas, &width, &height);
}

void GlSurface::Swap(SDL_Window*) {}

void GlSurface::DestroyWindow(SDL_Window*) {}
