#pragma once
#include "engine/ISystem.h"
#include "graphics/SoundEntry.h"
#include "graphics/TextureEntry.h"
#include <map>
#include <string>

// Loads textures and sounds once and shares them; reloads files that change.
class ResourcesManager : public ISystem {
public:
    std::map<std::string, TextureEntry*> textures; // owned
    std::map<std::string, SoundEntry*> soundFiles; // owned
    int textureRequests = 0;
    // Called at every tenth texture request, so that a long level load can show its progress;
    // the game state manager sets it while it exists. May be null.
    static inline void (*onTenthTextureRequest)() = nullptr;

    ResourcesManager();
    ~ResourcesManager() override;
    // The reload check: every cached file whose last-write time changed is loaded again.
    void Update(float) override;
    void Shutdown() override;
    static constexpr const char* TypeName = "ResourcesManager";
    std::string GetName() override { return TypeName; }

    TextureEntry* LoadTexture(const std::string& path);
    TextureEntry* FindTexture(const std::string& path);
    void ReleaseTexture(const std::string& path);
    void ReloadTexture(const std::string& path);

    SoundEntry* LoadSound(const std::string& path);
    SoundEntry* FindSound(const std::string& path);
    void ReloadSound(const std::string& path);
    ChannelHandle PlaySound(SoundEntry* entry);

    // The file's last-write time in UTC, all zeros when it cannot be read.
    static FileTime DiskFileTime(const std::string& diskPath);

private:
    TextureEntry* MakeTextureEntry(const std::string& path);
    void FreeTextureEntry(TextureEntry* entry);
    SoundEntry* MakeSoundEntry(const std::string& path);
};

extern ResourcesManager* gResourcesManager;
