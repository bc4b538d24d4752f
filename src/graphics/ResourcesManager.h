#pragma once
#include "engine/ISystem.h"
#include "graphics/SoundEntry.h"
#include <map>
#include <string>

// Loads textures and sounds once and shares them; reloads files that change.
class ResourcesManager : public ISystem {
public:
    std::map<std::string, SoundEntry*> soundFiles; // owned
    int textureRequests = 0;

    ResourcesManager();
    ~ResourcesManager() override;
    void Update(float) override {}
    void Shutdown() override;
    std::string GetName() override { return "ResourcesManager"; }

    SoundEntry* LoadSound(const std::string& path);
    SoundEntry* FindSound(const std::string& path);
    void ReloadSound(const std::string& path);
    ChannelHandle PlaySound(SoundEntry* entry);
    // Texture cache entry point used by emitters and wave meshes (filled in by rendering).
    void LoadTexture(const std::string&) {}

private:
    SoundEntry* MakeSoundEntry(const std::string& path);
};

extern ResourcesManager* gResourcesManager;
