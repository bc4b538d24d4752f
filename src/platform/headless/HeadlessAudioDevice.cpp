#include "platform/headless/HeadlessAudioDevice.h"

IAudioDevice* MakeHeadlessAudioDevice() {
    return nullptr;
}
