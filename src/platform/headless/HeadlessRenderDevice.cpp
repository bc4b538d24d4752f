/*
 * Chooses an offscreen or a recording device by the render flag alone; the window is ignored.
 */
#include "platform/headless/HeadlessRenderDevice.h"

#include "platform/headless/RecordingRenderDevice.h"
#include "platform/sdl/SdlRenderDevice.h"

IRenderDevice* MakeHeadlessRenderDevice(IWindow*, bool render) {
    if (render)
        return MakeOffscreenRenderDevice(1280, 720);
    return new RecordingRenderDevice();
}
