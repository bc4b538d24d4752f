#include "audio/AudioManager.h"

AudioManager* gAudioManager = nullptr;

AudioManager::AudioManager() {
    gAudioManager = this;
}

AudioManager::~AudioManager() {
    gAudioManager = nullptr;
}
