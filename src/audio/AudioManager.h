#pragma once
#include "engine/ISystem.h"

#include <list>

class CompAudio;
class IAudioDevice;

// While true, CompAudio::Play starts nothing and every channel is held at volume 0.
extern bool audioMuted;

// Owns the audio system and the list of live audio components.
class AudioManager : public ISystem {
public:
    static constexpr int Channels = 100;

    std::list<CompAudio*> audioComponents; // not owning
    IAudioDevice* system = nullptr;        // null while running silent

    AudioManager();
    ~AudioManager() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override;
    static constexpr const char* TypeName = "AudioManager";
    std::string GetName() override { return TypeName; }

    void RemoveComponent(CompAudio* component);
    // Follows the listener: volumes by distance, or all 0 while muted.
    void UpdateListener(float x, float y);
};

extern AudioManager* gAudioManager;
