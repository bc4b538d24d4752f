/*
 * Stops a slot's channel when the slot is destroyed.
 */
#include "audio/SoundSlot.h"

#include "platform/Platform.h"

SoundSlot::~SoundSlot() {
    IAudioDevice* audio = GetPlatform().audio;
    if (audio && channel)
        audio->Stop(channel);
}
