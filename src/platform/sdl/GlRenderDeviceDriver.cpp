// The OpenGL driver stays loaded for the whole process.
#include "platform/sdl/GlRenderDevice.h"

#ifndef __EMSCRIPTEN__
#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace {

// Mesa's drivers and what they load: the DRI or gallium driver, its LLVM, the EGL and GLX
// vendor libraries and the GL API table.
bool DriverLibrary(const char* path) {
    for (const char* part : {"/dri/", "libgallium", "libLLVM", "_mesa.so", "libglapi.so"})
        if (std::strstr(path, part))
            return true;
    return false;
}

int Pin(dl_phdr_info* info, std::size_t, void*) {
    if (info->dlpi_name && info->dlpi_name[0] && DriverLibrary(info->dlpi_name))
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

} // namespace

// The driver keeps a few allocations until the process ends and is unloaded at exit. Kept
// mapped, its code still names those allocations when the leak checker reports at exit, so
// they can be told apart from the game's (and suppressed by library name).
void GlRenderDevice::KeepDriverLoaded() {
    dl_iterate_phdr(Pin, nullptr);
}
#else
// In a browser the driver is the browser's own.
void GlRenderDevice::KeepDriverLoaded() {}
#endif
