/*
 * Keeps a clickable box's mass and size in step with the stage that StageIndex names. A block is
 * read into stages through Fields, Initialize puts the stage's mass on the sibling physics and its
 * size on the sibling transform, and every Update repeats the mass but only sets targetScale, so a
 * size change can be eased elsewhere. A changed StageIndex takes effect in the next Update.
 * MinMass and MaxMass are derived, not stored in the file, and are worked out anew on load and in
 * each Update. The constructor joins gMassManager's list; Destroy and the destructor leave it.
 */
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
    // The pointer leads into the vector, so it goes stale when a stage is added.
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
    // Runs after the scale is set, because it recognises the box by its 250 by 100 size as well as
    // its place.
    ApplyForestFixUp();
    changing = false;
}

void ClickCompMass::ApplyForestFixUp() {
    if (!transform || !gGameStateManager || !gGameStateManager->HasTag("PlayerUpForest"))
        return;
    if (gGameStateManager->GetLevelName().find("Forest") == std::string::npos)
        return;
    // floor accepts a whole unit, so 460.7 and -211.5 match. After the move the place no longer
    // matches, and a later Initialize leaves the box there.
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
    // With masses 10 and 30 the first range is 10 to 29; the last then ends at 29 - 10 + 30, so it
    // is 30 to 49.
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
    // Reading appends a stage per record, so without this a second load would add to the old
    // stages.
    stages.clear();
    Fields().Read(reader);
    reachedStage = StageIndex;
    ClearHistory();
    ComputeMassRanges();
    if (const Stage* stage = CurrentStage())
        VirtualMass = stage->Mass;
}

void ClickCompMass::Serialize(IDeserializer& writer) {
    Fields().Write(writer, "ClickCompMass");
}

void ClickCompMass::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
}

void ClickCompMass::AddStage() {
    if (stages.empty())
        return;
    const Stage& last = stages.back();
    Stage added;
    // Starts just past the last range: after a MaxMass of 49 the new stage gets 50 to 59, until
    // ComputeMassRanges next gives it its neighbour's width.
    added.Mass = last.MaxMass + 1;
    added.MaxMass = added.Mass + 9;
    added.MinMass = added.Mass;
    added.ScaleX = last.ScaleX + 50;
    added.ScaleY = last.ScaleY + 50;
    // The push may move the vector's elements, so `last` must not be used after it.
    stages.push_back(added);
}

void ClickCompMass::DeleteStage() {
    if (stages.size() <= 1)
        return;
    // Steps back before the pop, while LastStageIndex still names the stage about to go.
    if (StageIndex == LastStageIndex())
        --StageIndex;
    stages.pop_back();
}

void ClickCompMass::SetStageIndex(int value) {
    if (stages.empty())
        return;
    // The cast turns a negative value into a huge one, so it too falls to the last stage: with 3
    // stages both -1 and 7 give index 2.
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

// A stage: its mass (the word that opens it in the block), its derived range, its scale.
FieldList ClickCompMass::StageFields(int index) {
    const std::string i = std::to_string(index);
    const std::string group = "Stage" + i;
    // The rows refer to this element, so a list made here must not be used after the number of
    // stages changes.
    Stage& stage = stages[index];
    FieldList fields("");
    fields.Float(stage.Mass, "Mass" + i, group, nullptr);
    fields.Float(stage.MaxMass, "MaxMass" + i, group, nullptr).NotInFile().ReadOnly();
    fields.Float(stage.MinMass, "MinMass" + i, group, nullptr).NotInFile().ReadOnly();
    fields.Pair(stage.ScaleX, stage.ScaleY, "ScaleX" + i, "ScaleY" + i, group, nullptr);
    return fields;
}

// The block: the stage index, the radius mass, the stages up to the end word.
FieldList ClickCompMass::Fields() const {
    auto* self = const_cast<ClickCompMass*>(this); // the list reads and writes through it
    FieldList::Records list;
    list.endWord = "EndClickCompMass";
    list.wholeRecordsOnly = true;
    list.count = [self] { return static_cast<int>(self->stages.size()); };
    list.record = [self](int i) { return self->StageFields(i); };
    // Adds a blank stage for a record being read and answers its index, the same number `record`
    // takes.
    list.open = [self](const std::string&) {
        self->stages.emplace_back();
        return static_cast<int>(self->stages.size()) - 1;
    };
    FieldList fields("ClickCompMass");
    fields.Button(PressAddStage, self, "Add_Stage", "ClickCompMass");
    fields.Button(PressDeleteStage, self, "Delete_Stage", "ClickCompMass");
    // Editor changes go through SetStageIndex, which limits them to a real stage and updates
    // VirtualMass.
    fields.Int(self->StageIndex, "StageIndex", "StageIndex", "stageIndex")
        .Through(GetStageIndex, SetStageIndexFromBar, self);
    fields.Int(self->reachedStage, "", "", "reachedStage").NotInFile();
    fields.Float(self->VirtualMass, "VirtualMass", "VirtualMass", "virtualMass").NotInFile();
    fields.Float(self->RadiusMass, "RadiusMass", "RadiusMass", nullptr);
    fields.List(std::move(list));
    fields.Pair(self->targetScale, "", "", "", "targetScale").NotInFile();
    fields.Flag(self->changing, "", "", "changing").NotInFile();
    return fields;
}

void ClickCompMass::AddEditorUI(TweakBar* bar) {
    Fields().AddRows(bar);
}
