#include "platform/sdl/SdlRenderDevice.h"

#include "platform/IWindow.h"
#include "platform/ViewSize.h"
#include "platform/sdl/GlRenderDevice.h"

#include <SDL2/SDL.h>

IRenderDevice* MakeSdlRenderDevice(IWindow* window) {
    if (!window)
        return nullptr;
    auto* sdlWindow = static_cast<SDL_Window*>(window->NativeHandle());
    if (!sdlWindow)
        return nullptr;
    // The back buffer starts at the view's size, until the graphics system resets it.
    return GlRenderDevice::Create(sdlWindow, false, true, View::Width, View::Height);
}
