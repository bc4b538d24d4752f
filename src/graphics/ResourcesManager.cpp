#include "graphics/ResourcesManager.h"

#include "gameplay/EventRegistry.h"
#include "graphics/Graphics.h"
#include "platform/IRenderDevice.h"
#include "platform/Platform.h"

#include <vector>

ResourcesManager* gResourcesManager = nullptr;

ResourcesManager::ResourcesManager() {
    gResourcesManager = this;
}

ResourcesManager::~ResourcesManager() {
    gResourcesManager = nullptr;
}

void ResourcesManager::Shutdown() {
    for (auto& [path, entry] : textures)
        FreeTextureEntry(entry);
    textures.clear();
    IAudioDevice* audio = GetPlatform().audio;
    for (auto& [path, entry] : soundFiles) {
        if (audio && entry->sound)
            audio->ReleaseSound(entry->sound);
        delete entry;
    }
    soundFiles.clear();
}

SoundEntry* ResourcesManager::MakeSoundEntry(const std::string& path) {
    auto* entry = new SoundEntry();
    entry->path = path;
    size_t slash = path.find_last_of('\\');
    entry->name = slash == std::string::npos ? path : path.substr(slash + 1);
    Platform& platform = GetPlatform();
    std::string disk = platform.files ? platform.files->Resolve(path) : path;
    if (platform.audio && platform.audio->CreateSound(disk, entry->sound) != AUDIO_OK)
        entry->sound = 0;
    entry->fileTime = CurrentFileTime(path);
    return entry;
}

SoundEntry* ResourcesManager::LoadSound(const std::string& path) {
    auto it = soundFiles.find(path);
    if (it != soundFiles.end())
        return it->second;
    SoundEntry* entry = MakeSoundEntry(path);
    soundFiles[path] = entry;
    return entry;
}

SoundEntry* ResourcesManager::FindSound(const std::string& path) {
    auto it = soundFiles.find(path);
    return it == soundFiles.end() ? nullptr : it->second;
}

void ResourcesManager::ReloadSound(const std::string& path) {
    SoundEntry* fresh = MakeSoundEntry(path);
    SoundEntry*& slot = soundFiles[path];
    SoundEntry* old = slot;
    slot = fresh;
    if (old) {
        if (GetPlatform().audio && old->sound)
            GetPlatform().audio->ReleaseSound(old->sound);
        delete old;
    }
}

ChannelHandle ResourcesManager::PlaySound(SoundEntry* entry) {
    IAudioDevice* audio = GetPlatform().audio;
    if (!entry || !audio)
        return 0;
    ChannelHandle channel = 0;
    audio->PlaySound(entry->sound, false, channel);
    entry->channel = channel;
    audio->SetLoopCount(channel, 0);
    return channel;
}

FileTime ResourcesManager::CurrentFileTime(const std::string& path) {
    FileTime time;
    IFileSystem* files = GetPlatform().files;
    if (!files || !files->LastWriteTime(path, time))
        return FileTime{};
    return time;
}

namespace {

IRenderDevice* Device() {
    return gGraphics ? gGraphics->device : nullptr;
}

} // namespace

TextureEntry* ResourcesManager::MakeTextureEntry(const std::string& path) {
    auto* entry = new TextureEntry();
    entry->path = path;
    entry->fileTime = CurrentFileTime(path);
    if (IRenderDevice* device = Device()) {
        IFileSystem* files = GetPlatform().files;
        entry->texture = device->CreateTextureFromFile(files ? files->Resolve(path) : path);
    }
    entry->refCount = 1;
    return entry;
}

void ResourcesManager::FreeTextureEntry(TextureEntry* entry) {
    IRenderDevice* device = Device();
    if (device && entry->texture)
        device->ReleaseTexture(entry->texture);
    delete entry;
}

TextureEntry* ResourcesManager::LoadTexture(const std::string& path) {
    textureRequests += 1;
    if (textureRequests % 10 == 0)
        SendEvent("UpdateLoad");
    auto it = textures.find(path);
    if (it != textures.end()) {
        it->second->refCount += 1;
        return it->second;
    }
    TextureEntry* entry = MakeTextureEntry(path);
    textures[path] = entry;
    return entry;
}

TextureEntry* ResourcesManager::FindTexture(const std::string& path) {
    auto it = textures.find(path);
    return it == textures.end() ? nullptr : it->second;
}

void ResourcesManager::ReleaseTexture(const std::string& path) {
    auto it = textures.find(path);
    if (it == textures.end())
        return;
    TextureEntry* entry = it->second;
    entry->refCount -= 1;
    if (entry->refCount <= 0) {
        textures.erase(it);
        FreeTextureEntry(entry);
    }
}

void ResourcesManager::ReloadTexture(const std::string& path) {
    auto it = textures.find(path);
    if (it == textures.end())
        return;
    TextureEntry* old = it->second;
    TextureEntry* fresh = MakeTextureEntry(path);
    fresh->refCount = old->refCount;
    it->second = fresh;
    FreeTextureEntry(old);
}

void ResourcesManager::Update(float) {
    // Collect first: a reload replaces map values, never keys, but keep the walk simple.
    static thread_local std::vector<std::string> changed;
    changed.clear();
    for (auto& [path, entry] : textures) {
        FileTime now = CurrentFileTime(path);
        if (now != entry->fileTime && now.year != 0)
            changed.push_back(path);
    }
    for (const std::string& path : changed)
        ReloadTexture(path);
    changed.clear();
    for (auto& [path, entry] : soundFiles) {
        FileTime now = CurrentFileTime(path);
        if (now != entry->fileTime && now.year != 0)
            changed.push_back(path);
    }
    for (const std::string& path : changed)
        ReloadSound(path);
}
