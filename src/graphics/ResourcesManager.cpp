#include "graphics/ResourcesManager.h"

#include "platform/Platform.h"

ResourcesManager* gResourcesManager = nullptr;

ResourcesManager::ResourcesManager() {
    gResourcesManager = this;
}

ResourcesManager::~ResourcesManager() {
    gResourcesManager = nullptr;
}

void ResourcesManager::Shutdown() {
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
    if (platform.files)
        platform.files->LastWriteTime(path, entry->fileTime);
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
