/*
 * Starts the platform's audio device and passes frames and listener moves on to the live audio
 * components. When the device is absent or fails to start, `system` stays null, and Update and
 * Shutdown skip it. Components enter the list themselves and leave through RemoveComponent.
 */
#include "audio/AudioManager.h"

#include "audio/CompAudio.h"
#include "objects/Factory.h"
#include "platform/IAudioDevice.h"
#include "platform/Platform.h"

#include <cstdio>

AudioManager* gAudioManager = nullptr;
bool audioMuted = false;

namespace {
void PrintAudioError(int result, const char* text) {
    std::printf("FMOD error! (%d) %s\n", result, text);
    std::fflush(stdout);
}
} // namespace

AudioManager::AudioManager() {
    gAudioManager = this;
}

AudioManager::~AudioManager() {
    audioComponents.clear();
    gAudioManager = nullptr;
}

void AudioManager::Initialize() {
    // Registered ahead of the device checks, so the component type is known even without sound.
    if (gFactory)
        gFactory->Register<CompAudio>();
    IAudioDevice* device = GetPlatform().audio;
    if (!device) {
        PrintAudioError(AUDIO_ERR_INIT, AudioErrorString(AUDIO_ERR_INIT));
        return;
    }
    int result = device->Init(Channels);
    if (result != AUDIO_OK) {
        PrintAudioError(result, device->ErrorString(result));
        return;
    }
    system = device;
}

void AudioManager::Update(float dt) {
    for (CompAudio* component : audioComponents)
        component->Update(dt);
    if (system)
        system->Update();
}

void AudioManager::Shutdown() {
    audioComponents.clear();
    // Only a device whose Init succeeded is released, and a second Shutdown finds null.
    if (system)
        system->Release();
    system = nullptr;
}

void AudioManager::RemoveComponent(CompAudio* component) {
    audioComponents.remove(component);
}

void AudioManager::UpdateListener(float x, float y) {
    for (CompAudio* component : audioComponents) {
        // Muting silences channels without stopping them, so loops are heard again at the first
        // call after unmuting.
        if (audioMuted)
            component->SetAllVolumes(0);
        else
            component->ApplyDistance(x, y);
    }
}
