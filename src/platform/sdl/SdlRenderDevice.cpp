#include "platform/sdl/SdlRenderDevice.h"

#include "platform/IWindow.h"
#include "platform/sdl/GlRenderDevice.h"

#include <SDL2/SDL.h>

namespace {

constexpr int InitialWidth = 1280, InitialHeight = 720;

} // namespace

IRenderDevice* MakeSdlRenderDevice(IWindow* window) {
    if (!window)
        return nullptr;
    auto* sdlWindow = static_cast<SDL_Window*>(window->NativeHandle());
    if (!sdlWindow)
        return nullptr;
    return GlRenderDevice::Create(sdlWindow, false, true, InitialWidth, InitialHeight);
}
