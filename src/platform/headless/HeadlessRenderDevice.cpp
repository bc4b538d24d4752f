#include "platform/headless/HeadlessRenderDevice.h"

IRenderDevice* MakeHeadlessRenderDevice(IWindow*, bool) {
    return nullptr;
}
