#include "mass/ClickCompMass.h"

#include "editor/EditorOperations.h"
#include "editor/TweakWrappers.h"
#include "flow/GameStateManager.h"
#include "mass/MassManager.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "objects/TextSerializer.h"
#include "simulation/CompPhysics.h"

#include <cmath>
#include <cstdlib>

ClickCompMass::ClickCompMass() {
    if (gMassManager)
        gMassManager->AddClickMass(this);
}

ClickCompMass::~ClickCompMass() {
    // Leaves the list even when the owner is deleted without Destroy.
    if (gMassManager)
        gMassManager->ForgetClickMass(this);
}

const Stage* ClickCompMass::StageAt(int index) const {
    if (index < 0 || index >= static_cast<int>(stages.size()))
        return nullptr;
    return &stages[index];
}

const Stage* ClickCompMass::CurrentStage() const {
    return StageAt(StageIndex);
}

void ClickCompMass::ApplyStageMass() {
    const Stage* stage = CurrentStage();
    if (!physics || !stage)
        return;
    physics->Mass = stage->Mass;
    // A zero mass has no inverse; it is left without one rather than infinite.
    bool noInverse = stage->Mass == CompPhysics::ImmovableMass || stage->Mass == 0;
    physics->InverseMass = noInverse ? 0.0f : 1.0f / stage->Mass;
}

void ClickCompMass::Initialize() {
    transform = Sibling<CompTransform>();
    physics = Sibling<CompPhysics>();
    ApplyStageMass();
    if (const Stage* stage = CurrentStage()) {
        VirtualMass = stage->Mass;
        if (transform) {
            transform->scale = {stage->ScaleX, stage->ScaleY};
            transform->BuildMatrix();
        }
        targetScale = {stage->ScaleX, stage->ScaleY};
    }
    ApplyForestFixUp();
    changing = false;
}

void ClickCompMass::ApplyForestFixUp() {
    if (!transform || !gGameStateManager || !gGameStateManager->HasTag("PlayerUpForest"))
        return;
    if (gGameStateManager->GetLevelName().find("Forest") == std::string::npos)
        return;
    bool atPlace = std::floor(transform->position.x) == 460 && std::floor(transform->position.y) == -212;
    bool ofSize = transform->scale.x == 250 && transform->scale.y == 100;
    if (!atPlace || !ofSize)
        return;
    transform->position = {1392.69f, 758.615f};
    transform->BuildMatrix();
}

void ClickCompMass::Update(float) {
    ApplyStageMass();
    if (const Stage* stage = CurrentStage())
        targetScale = {stage->ScaleX, stage->ScaleY};
    ComputeMassRanges();
}

void ClickCompMass::Destroy() {
    if (gMassManager)
        gMassManager->RemoveClickMass(this);
}

void ClickCompMass::ComputeMassRanges() {
    size_t n = stages.size();
    if (n == 0)
        return;
    for (size_t j = 0; j + 1 < n; ++j) {
        stages[j].MinMass = stages[j].Mass;
        stages[j].MaxMass = stages[j + 1].Mass - 1;
    }
    Stage& last = stages[n - 1];
    last.MinMass = last.Mass;
    if (n > 1) {
        const Stage& previous = stages[n - 2];
        last.MaxMass = previous.MaxMass - previous.MinMass + last.Mass;
    } else {
        last.MaxMass = last.Mass + 10;
    }
}

void ClickCompMass::ClearHistory() {
    for (int k = 0; k < HistorySize; ++k) {
        stageHistory[k] = -1;
        massHistory[k] = -1.0f;
    }
}

void ClickCompMass::Deserialize(ISerializer& reader) {
    reader.ReadInt(StageIndex);
    reachedStage = StageIndex;
    ClearHistory();
    reader.ReadFloat(RadiusMass);
    stages.clear();
    std::string token;
    reader.ReadString(token);
    // The block ends with its keyword; an input that ends first keeps the whole stages read.
    while (!token.empty() && token != "EndClickCompMass" && !reader.AtEnd()) {
        Stage stage;
        stage.Mass = TextSerializer::WordToFloat(token);
        Vec2 scale{0, 0};
        reader.ReadVec2(scale);
        stage.ScaleX = scale.x;
        stage.ScaleY = scale.y;
        stages.push_back(stage);
        token.clear();
        reader.ReadString(token);
    }
    ComputeMassRanges();
    if (const Stage* stage = CurrentStage())
        VirtualMass = stage->Mass;
}

void ClickCompMass::Serialize(IDeserializer& writer) {
    writer.WriteString("ClickCompMass");
    writer.WriteInt(StageIndex);
    writer.WriteFloat(RadiusMass);
    for (const Stage& stage : stages) {
        writer.WriteFloat(stage.Mass);
        writer.WriteVec2({stage.ScaleX, stage.ScaleY});
    }
    writer.WriteString("EndClickCompMass");
}

void ClickCompMass::DumpFields(JsonWriter& w) const {
    w.Key("stageIndex");
    w.Int(StageIndex);
    w.Key("reachedStage");
    w.Int(reachedStage);
    w.Key("virtualMass");
    w.Number(VirtualMass);
    w.Key("targetScale");
    w.Vec2(targetScale.x, targetScale.y);
    w.Key("changing");
    w.Bool(changing);
}

void ClickCompMass::AddStage() {
    if (stages.empty())
        return;
    const Stage& last = stages.back();
    Stage added;
    added.Mass = last.MaxMass + 1;
    added.MaxMass = added.Mass + 9;
    added.MinMass = added.Mass;
    added.ScaleX = last.ScaleX + 50;
    added.ScaleY = last.ScaleY + 50;
    stages.push_back(added);
}

void ClickCompMass::DeleteStage() {
    if (stages.size() <= 1)
        return;
    if (StageIndex == LastStageIndex())
        --StageIndex;
    stages.pop_back();
}

void ClickCompMass::SetStageIndex(int value) {
    if (stages.empty())
        return;
    if (static_cast<unsigned>(value) < stages.size())
        StageIndex = value;
    else
        StageIndex = LastStageIndex();
    VirtualMass = stages[StageIndex].Mass;
}

namespace {

void PressAddStage(void* client) {
    static_cast<ClickCompMass*>(client)->AddStage();
    ShowSelection();
}
void PressDeleteStage(void* client) {
    static_cast<ClickCompMass*>(client)->DeleteStage();
    ShowSelection();
}
void GetStageIndex(void* value, void* client) {
    *static_cast<int*>(value) = static_cast<ClickCompMass*>(client)->StageIndex;
}
void SetStageIndexFromBar(const void* value, void* client) {
    static_cast<ClickCompMass*>(client)->SetStageIndex(*static_cast<const int*>(value));
}

} // namespace

void ClickCompMass::AddEditorUI(TweakBar* bar) {
    AddButton(PressAddStage, bar, "Add_Stage", this, "ClickCompMass");
    AddButton(PressDeleteStage, bar, "Delete_Stage", this, "ClickCompMass");
    AddIntAccessor(GetStageIndex, this, bar, "StageIndex", SetStageIndexFromBar, "StageIndex");
    AddFloat(bar, "VirtualMass", &VirtualMass, "VirtualMass");
    AddFloat(bar, "RadiusMass", &RadiusMass, "RadiusMass");
    for (size_t i = 0; i < stages.size(); ++i) {
        const std::string index = std::to_string(i);
        const std::string group = "Stage" + index;
        Stage& stage = stages[i];
        AddFloat(bar, "Mass" + index, &stage.Mass, group);
        AddFloat(bar, "MaxMass" + index, &stage.MaxMass, group, true);
        AddFloat(bar, "MinMass" + index, &stage.MinMass, group, true);
        AddFloat(bar, "ScaleX" + index, &stage.ScaleX, group);
        AddFloat(bar, "ScaleY" + index, &stage.ScaleY, group);
    }
    PlaceGroup("StageIndex", "ClickCompMass", bar);
    PlaceGroup("VirtualMass", "ClickCompMass", bar);
    PlaceGroup("RadiusMass", "ClickCompMass", bar);
    for (size_t i = 0; i < stages.size(); ++i)
        PlaceGroup("Stage" + std::to_string(i), "ClickCompMass", bar);
    PlaceGroup("ClickCompMass", "Components", bar);
}
