/*
 * Chooses between an offscreen device of the View size and a recording one; the window argument is
 * unused.
 */
#include "platform/sdl/HeadlessRenderDevice.h"
#include "platform/ViewSize.h"

#include "platform/headless/RecordingRenderDevice.h"
#include "platform/sdl/SdlRenderDevice.h"

IRenderDevice* MakeHeadlessRenderDevice(IWindow*, bool render) {
    if (render)
        return MakeOffscreenRenderDevice(View::Width, View::Height);
    return new RecordingRenderDevice();
}
