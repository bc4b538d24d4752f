#pragma once
#include "audio/SoundSlot.h"
#include "objects/Component.h"
#include "objects/FieldList.h"

#include <map>
#include <string>

class CompTransform;

// A set of named sounds: one-shots that behaviours play by file name ("Shot.wav"), and ambient
// loops that start at initialisation and fade with the listener's distance. The name "first" means
// the slot with the smallest name.
class CompAudio : public Component {
public:
    static constexpr const char* TypeName = "CompAudio";
    std::string readToken;
    std::map<std::string, SoundSlot> sounds; // by file name with extension, no folder
    CompTransform* transform = nullptr;

    CompAudio();
    ~CompAudio() override;
    void AddEditorUI(TweakBar*) override {}
    void Initialize() override;
    void Destroy() override;
    void Update(float) override {}
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    const char* DumpKey() const override { return "audio"; }
    void DumpFields(JsonWriter& w) const override;

    void Play(const std::string& name);
    void PlayLooping(const std::string& name);
    void Pause(const std::string& name);
    void SetAllVolumes(float v);
    void ApplyDistance(float x, float y);

    // The file name of a path: the text after its last backslash.
    static std::string SoundName(const std::string& path);
    // The volume factor at distance c: 1 inside the inner radius, 0 at or beyond the outer one,
    // falling linearly between them.
    static float DistanceFactor(float c, int innerRadius, int outerRadius);

private:
    // The sounds of the block, up to its end word.
    FieldList Fields() const;
    FieldList SlotFields(int index);
    int OpenSlot(const std::string& path);
    // The slot of a name ("first": the first slot), with its name; null if absent.
    SoundSlot* FindSlot(const std::string& name, std::string& slotName);
    bool IsPlaying(const SoundSlot& slot) const;
    // Starts the cached sound of a slot; false when nothing could start.
    ChannelHandle StartSound(const std::string& slotName, bool once);
};
