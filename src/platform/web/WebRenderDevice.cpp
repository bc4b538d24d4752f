#include "platform/web/WebRenderDevice.h"

#include "platform/IWindow.h"
#include "platform/ViewSize.h"
#include "platform/sdl/GlRenderDevice.h"

IRenderDevice* MakeWebRenderDevice(IWindow* window) {
    if (!window || !window->Exists())
        return nullptr;
    // The device only hands the handle back to GlSurface, which knows it stands for the canvas.
    auto* canvas = static_cast<SDL_Window*>(window->NativeHandle());
    return GlRenderDevice::Create(canvas, false, true, View::Width, View::Height);
}
