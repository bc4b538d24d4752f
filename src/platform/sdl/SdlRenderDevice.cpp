#include "platform/sdl/SdlRenderDevice.h"

IRenderDevice* MakeSdlRenderDevice(IWindow*) {
    return nullptr;
}
