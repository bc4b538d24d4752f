#include "platform/sdl/SdlAudioDevice.h"

IAudioDevice* MakeSdlAudioDevice() {
    return nullptr;
}
