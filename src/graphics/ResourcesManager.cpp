/*
 * Caches textures and sounds by path, so that several users share one device handle. Textures are
 * counted and go with their last release; sounds stay until Shutdown. Update compares file times
 * and swaps in a new entry for a changed file, deleting the old one. An entry pointer kept across
 * Update can therefore dangle: look it up again by path, as Sprite::Draw does.
 */
#include "graphics/ResourcesManager.h"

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

// Texture handles can be released only while gGraphics still has its device, so this must run
// before Graphics shuts down.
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
    // Only a backslash separates folders here: "a\b.wav" gives the name "b.wav", while "a/b.wav"
    // stays whole.
    size_t slash = path.find_last_of('\\');
    entry->name = slash == std::string::npos ? path : path.substr(slash + 1);
    Platform& platform = GetPlatform();
    entry->diskPath = platform.files ? platform.files->Resolve(path) : path;
    // A sound that fails to open still gets an entry, with handle 0, so later loads return that
    // entry instead of trying the file again.
    if (platform.audio && platform.audio->CreateSound(entry->diskPath, entry->sound) != AUDIO_OK)
        entry->sound = 0;
    entry->fileTime = DiskFileTime(entry->diskPath);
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

// operator[] makes a null slot for a path not yet cached, so reloading an unknown sound simply
// loads it. ReloadTexture, in contrast, ignores unknown paths.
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
    // Remembers only the latest channel; playing the sound again overwrites it.
    entry->channel = channel;
    audio->SetLoopCount(channel, 0);
    return channel;
}

FileTime ResourcesManager::DiskFileTime(const std::string& diskPath) {
    FileTime time;
    IFileSystem* files = GetPlatform().files;
    if (!files || !files->DiskLastWriteTime(diskPath, time))
        return FileTime{};
    return time;
}

namespace {

// Asked for at each use rather than stored, since Graphics deletes its device in Shutdown.
IRenderDevice* Device() {
    return gGraphics ? gGraphics->device : nullptr;
}

} // namespace

TextureEntry* ResourcesManager::MakeTextureEntry(const std::string& path) {
    auto* entry = new TextureEntry();
    entry->path = path;
    IFileSystem* files = GetPlatform().files;
    entry->diskPath = files ? files->Resolve(path) : path;
    entry->fileTime = DiskFileTime(entry->diskPath);
    if (IRenderDevice* device = Device())
        entry->texture = device->CreateTextureFromFile(entry->diskPath);
    // Counts the request that caused the load; LoadTexture adds one only when it finds the entry
    // in the cache.
    entry->refCount = 1;
    return entry;
}

void ResourcesManager::FreeTextureEntry(TextureEntry* entry) {
    IRenderDevice* device = Device();
    if (device && entry->texture)
        device->ReleaseTexture(entry->texture);
    delete entry;
}

// Each call takes one reference and needs its own ReleaseTexture. The progress callback counts
// requests, not files: calls 10, 20 and so on trigger it, even for cached textures.
TextureEntry* ResourcesManager::LoadTexture(const std::string& path) {
    textureRequests += 1;
    if (textureRequests % 10 == 0 && onTenthTextureRequest)
        onTenthTextureRequest();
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
    // After two loads and one release the count is 1 and the texture stays; the second release
    // brings it to 0 and frees it.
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
    // The users of the old entry will still release by path. With three users, a count left at 1
    // would free the texture at the first release, while two still need it.
    fresh->refCount = old->refCount;
    it->second = fresh;
    FreeTextureEntry(old);
}

void ResourcesManager::Update(float) {
    // Collect first: a reload replaces map values, never keys, but keep the walk simple.
    static thread_local std::vector<std::string> changed;
    // The vector is static to reuse its memory, so it still holds paths from the last call.
    changed.clear();
    for (auto& [path, entry] : textures) {
        FileTime now = DiskFileTime(entry->diskPath);
        // A file that cannot be read gives year 0 and is not reloaded, so the loaded copy survives
        // while the file is missing.
        if (now != entry->fileTime && now.year != 0)
            changed.push_back(path);
    }
    for (const std::string& path : changed)
        ReloadTexture(path);
    // Without this the texture paths would go to ReloadSound, which would make sound entries for
    // them.
    changed.clear();
    for (auto& [path, entry] : soundFiles) {
        FileTime now = DiskFileTime(entry->diskPath);
        if (now != entry->fileTime && now.year != 0)
            changed.push_back(path);
    }
    for (const std::string& path : changed)
        ReloadSound(path);
}
