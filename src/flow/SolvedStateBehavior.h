#pragma once
#include "gameplay/CompBehavior.h"
#include "objects/Vec2.h"
#include <string>
#include <vector>

class ClickCompMass;
class CompTransform;

// Starts a puzzle object where it stands once a checkpoint behind it has been passed, so that a
// level reloaded at that checkpoint (R, the pause menu's restart, a continued game) does not
// undo what was solved before it. Each entry names a checkpoint by its triggerX; the farthest
// entry whose checkpoint is reached places the object at its position and, for a click box,
// at its stage at once, without the size change being played.
class SolvedStateBehavior : public CompBehavior {
public:
    struct Entry {
        float triggerX = 0;
        int stage = -1; // -1: the box keeps the stage its file gives (or the object has none)
        Vec2 position{0, 0};
    };
    std::vector<Entry> entries;
    const Entry* applied = nullptr; // the entry used at the last Initialize, or null

    void AddEditorUI(TweakBar*) override {}
    void Initialize() override;
    void Destroy() override {}
    void Update(float) override {}
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    static constexpr const char* TypeName = "SolvedStateBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    // Records a level or object file may hold in one block; those past it are read and dropped.
    static constexpr std::size_t MaxEntries = 64;

private:
    // The farthest entry whose checkpoint is reached, or null.
    const Entry* ReachedEntry() const;
    static void PlaceAt(CompTransform& transform, Vec2 position);
    static void StartAtStage(ClickCompMass& box, CompTransform* transform, int stage);
};
