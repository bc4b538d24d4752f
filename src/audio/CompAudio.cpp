/*
 * Keeps a map of sound slots filled from text and drives their channels on the audio device.
 * Deserialize fills the slots and Initialize starts the looping ones, so reading has to come
 * first. Play and PlayLooping both go through FindSlot, IsPlaying and StartSound, and store a
 * channel only when one was started. The audio manager adjusts volumes through SetAllVolumes and
 * ApplyDistance, reaching the component by the list it joins on construction and leaves on Destroy
 * or destruction.
 */
#include "audio/CompAudio.h"

#include "audio/AudioManager.h"
#include "graphics/ResourcesManager.h"
#include "objects/CompTransform.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace {
IAudioDevice* Device() {
    return GetPlatform().audio;
}
const char* const AudioFolder = ".\\Audio\\";
} // namespace

CompAudio::CompAudio() {
    if (gAudioManager)
        gAudioManager->audioComponents.push_back(this);
}

CompAudio::~CompAudio() {
    sounds.clear();
    // Normally done by Destroy; repeated so that no dangling pointer is left in the manager.
    if (gAudioManager)
        gAudioManager->RemoveComponent(this);
}

// ".\Audio\Shot.wav" gives "Shot.wav"; a path without a backslash comes back whole. Forward
// slashes do not count as separators.
std::string CompAudio::SoundName(const std::string& path) {
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// With radii 100 and 300, distance 150 gives (150 - 300) / (100 - 300) = 0.75. Equal radii never
// reach the division, because a distance beyond the inner one is then not below the outer one.
float CompAudio::DistanceFactor(float c, int innerRadius, int outerRadius) {
    auto inner = static_cast<float>(innerRadius);
    auto outer = static_cast<float>(outerRadius);
    if (c <= inner)
        return 1;
    if (c < outer)
        return std::clamp((c - outer) / (inner - outer), 0.0f, 1.0f);
    return 0;
}

void CompAudio::Initialize() {
    transform = Sibling<CompTransform>();
    IAudioDevice* audio = Device();
    for (auto& [name, slot] : sounds) {
        if (!slot.loop)
            continue;
        // Loops start even while muted, and at volume 0, so none is heard at full strength before
        // the first distance update.
        PlayLooping(name);
        if (audio)
            audio->SetVolume(slot.channel, 0);
    }
}

void CompAudio::Destroy() {
    // Leaves the manager's list first. The destructor may do it again, since removing an absent
    // pointer from a list changes nothing.
    if (gAudioManager)
        gAudioManager->RemoveComponent(this);
    IAudioDevice* audio = Device();
    for (auto& [name, slot] : sounds) {
        if (!slot.channel || !audio)
            continue;
        audio->SetLoopCount(slot.channel, 0);
        audio->Stop(slot.channel);
    }
}

void CompAudio::Deserialize(ISerializer& reader) {
    // Reading again replaces the old sounds and does not add to them.
    sounds.clear();
    readToken.clear();
    Fields().Read(reader);
}

void CompAudio::Serialize(IDeserializer& writer) {
    Fields().Write(writer, "CompAudio");
}

// The slot a path opens in the block: its sound is loaded, the slot named by its file name.
int CompAudio::OpenSlot(const std::string& path) {
    if (gResourcesManager)
        gResourcesManager->LoadSound(path);
    // Slots cannot be copied, so this builds one in place. A repeated file name reuses its slot:
    // the settings are reset, but the channel is kept.
    auto [it, added] = sounds.try_emplace(SoundName(path));
    SoundSlot& slot = it->second;
    slot.volume = 1;
    slot.innerRadius = slot.outerRadius = 0;
    slot.loop = false;
    // The index follows the map's name order, not the reading order, and holds only until the next
    // insertion: opening "B.wav" and then "A.wav" returns 0 both times.
    return static_cast<int>(std::distance(sounds.begin(), it));
}

// A sound: its path (written from the audio folder), volume, radii and whether it loops.
FieldList CompAudio::SlotFields(int index) {
    // The index must be below the number of sounds. The fields work on the slot inside the map,
    // not on a copy.
    auto& [name, slot] = *std::next(sounds.begin(), index);
    FieldList fields("");
    fields.Literal(AudioFolder + name);
    fields.Float(slot.volume, "", "", nullptr);
    fields.Int(slot.innerRadius, "", "", nullptr);
    fields.Int(slot.outerRadius, "", "", nullptr);
    fields.Flag(slot.loop, "", "", nullptr);
    return fields;
}

FieldList CompAudio::Fields() const {
    auto* self = const_cast<CompAudio*>(this); // the list reads and writes through it
    FieldList::Records list;
    list.endWord = "EndCompAudio";
    list.lastWord = &self->readToken;
    list.count = [self] { return static_cast<int>(self->sounds.size()); };
    // These functions capture the component's pointer, so the list must not outlive the component.
    list.record = [self](int i) { return self->SlotFields(i); };
    list.open = [self](const std::string& path) { return self->OpenSlot(path); };
    FieldList fields("");
    fields.List(std::move(list));
    return fields;
}

void CompAudio::DumpFields(JsonWriter& w) const {
    IAudioDevice* audio = Device();
    for (const auto& [name, slot] : sounds) {
        bool playing = false, paused = false;
        float volume = 0;
        // A channel that is not playing, or cannot be queried, is written as not playing, not
        // paused and at volume 0.
        if (audio && audio->IsPlaying(slot.channel, playing) == AUDIO_OK && playing) {
            audio->GetPaused(slot.channel, paused);
            audio->GetVolume(slot.channel, volume);
        }
        w.Key(name);
        w.BeginObject();
        w.Key("playing");
        w.Bool(playing);
        w.Key("paused");
        w.Bool(paused);
        w.Key("volume");
        w.Number(volume);
        w.EndObject();
    }
}

SoundSlot* CompAudio::FindSlot(const std::string& name, std::string& slotName) {
    // With no sounds begin equals end, so "first" also yields null.
    auto it = name == "first" ? sounds.begin() : sounds.find(name);
    if (it == sounds.end())
        return nullptr;
    slotName = it->first;
    return &it->second;
}

bool CompAudio::IsPlaying(const SoundSlot& slot) const {
    IAudioDevice* audio = Device();
    bool playing = false;
    // Channel 0 means the slot has not started anything, and a failed query counts as not playing.
    return slot.channel && audio && audio->IsPlaying(slot.channel, playing) == AUDIO_OK && playing;
}

ChannelHandle CompAudio::StartSound(const std::string& slotName, bool once) {
    IAudioDevice* audio = Device();
    SoundEntry* entry = gResourcesManager ? gResourcesManager->FindSound(AudioFolder + slotName) : nullptr;
    if (!audio || !entry)
        return 0;
    // A one-shot goes through the resources manager and has its loop count set to 0. A loop is
    // played on the device directly, and its channel is also noted in the cached entry.
    if (once) {
        ChannelHandle channel = gResourcesManager->PlaySound(entry);
        audio->SetLoopCount(channel, 0);
        return channel;
    }
    ChannelHandle channel = 0;
    audio->PlaySound(entry->sound, false, channel);
    entry->channel = channel;
    return channel;
}

void CompAudio::Play(const std::string& name) {
    if (audioMuted)
        return;
    std::string slotName;
    SoundSlot* slot = FindSlot(name, slotName);
    if (!slot || IsPlaying(*slot))
        return; // a sound never overlaps itself
    // A failed start returns 0 and leaves the slot's previous channel in place.
    if (ChannelHandle channel = StartSound(slotName, true))
        slot->channel = channel;
}

// Unlike Play, this does not test for muting: a loop has to be running already when the sound is
// turned back on.
void CompAudio::PlayLooping(const std::string& name) {
    std::string slotName;
    SoundSlot* slot = FindSlot(name, slotName);
    if (!slot || IsPlaying(*slot))
        return;
    if (ChannelHandle channel = StartSound(slotName, false))
        slot->channel = channel;
}

void CompAudio::Pause(const std::string& name) {
    auto it = sounds.find(name);
    IAudioDevice* audio = Device();
    // An unknown name, or a slot that has never started, is ignored.
    if (it != sounds.end() && it->second.channel && audio)
        audio->SetPaused(it->second.channel, true);
}

void CompAudio::SetAllVolumes(float v) {
    IAudioDevice* audio = Device();
    if (!audio)
        return;
    // The given volume scales each slot's own: 0.5 on a slot of volume 0.8 sets 0.4.
    for (auto& [name, slot] : sounds)
        audio->SetVolume(slot.channel, v * slot.volume);
}

void CompAudio::ApplyDistance(float x, float y) {
    IAudioDevice* audio = Device();
    if (!audio)
        return;
    // Without a transform the source stands at the origin.
    Vec2 source = transform ? transform->position : Vec2{0, 0};
    float dx = x - source.x, dy = y - source.y;
    // Offsets of 300 and 400 give distance 500. For a slot of volume 0.8 with radii 200 and 1000
    // the factor is 0.625, so its channel is set to 0.5.
    auto c = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    for (auto& [name, slot] : sounds)
        audio->SetVolume(slot.channel, slot.volume * DistanceFactor(c, slot.innerRadius, slot.outerRadius));
}
