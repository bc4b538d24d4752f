#pragma once
#include "graphics/IStagedBox.h"
#include "mass/Stage.h"
#include "objects/Component.h"
#include "objects/FieldList.h"
#include "objects/Vec2.h"
#include <vector>

class CompPhysics;
class CompTransform;

// A box whose mass and size follow one of its stages. The mass manager changes StageIndex when
// boxes are clicked; the box's state machine eases the size towards targetScale.
class ClickCompMass : public Component, public IStagedBox {
public:
    static constexpr const char* TypeName = "ClickCompMass";
    static constexpr int HistorySize = 5;

    CompPhysics* physics = nullptr;
    CompTransform* transform = nullptr;
    Vec2 targetScale{0, 0};
    float VirtualMass = 0;
    int StageIndex = 0;
    int reachedStage = 0;
    int stageHistory[HistorySize] = {-1, -1, -1, -1, -1};  // newest first; -1 is empty
    float massHistory[HistorySize] = {-1, -1, -1, -1, -1}; // newest first; -1 is empty
    std::vector<Stage> stages;                             // smallest first
    float RadiusMass = 0;
    bool changing = false;

    ClickCompMass();
    ~ClickCompMass() override;
    void AddEditorUI(TweakBar* bar) override;
    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    const char* DumpKey() const override { return "clickMass"; }
    void DumpFields(JsonWriter& w) const override;

    // The stage at StageIndex, or null when the index names no stage.
    const Stage* CurrentStage() const;
    BoxStageView StageView() const override { return {StageIndex, RadiusMass}; }
    // The stage at an index, or null.
    const Stage* StageAt(int index) const;
    int LastStageIndex() const { return static_cast<int>(stages.size()) - 1; }

    // Each stage's mass range: from its mass up to just below the next stage's; the last
    // stage's range is as wide as the one before it (10 wide when it is the only stage).
    void ComputeMassRanges();
    // Empties both histories.
    void ClearHistory();

    // The editor's operations.
    void AddStage();
    void DeleteStage();
    void SetStageIndex(int value);

private:
    // Physics mass and inverse mass from the current stage.
    void ApplyStageMass();
    // Moves the one box of the forest that the "PlayerUpForest" tag relocates.
    void ApplyForestFixUp();
    // The values of the block, with their rows and dump keys.
    FieldList Fields() const;
    FieldList StageFields(int index);
};
