#pragma once
#include "platform/IAudioDevice.h"

// One named sound of an audio component. The slot owns the playing of its channel: destroying the
// slot stops the channel (harmless when the channel has finished or been reused).
struct SoundSlot {
    bool loop = false;
    float volume = 1;
    ChannelHandle channel = 0;
    int innerRadius = 0;
    int outerRadius = 0;

    SoundSlot() = default;
    SoundSlot(const SoundSlot&) = delete;
    SoundSlot& operator=(const SoundSlot&) = delete;
    ~SoundSlot();
};
