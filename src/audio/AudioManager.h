#pragma once
#include "engine/ISystem.h"

class AudioManager : public ISystem {
public:
    AudioManager();
    ~AudioManager() override;
    void Initialize() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() override { return "AudioManager"; }
};

extern AudioManager* gAudioManager;
