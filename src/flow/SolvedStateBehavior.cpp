/*
 * Reads entries from a text block and, when initialised, picks one and writes its position, and
 * its stage if given, straight into the owner's components. The entries must be read before
 * Initialize runs, and the choice depends on which checkpoints the game state manager has marked
 * as reached by then. `applied` points into `entries`, so changing the vector can leave it
 * dangling.
 */
#include "flow/SolvedStateBehavior.h"

#include "flow/GameStateManager.h"
#include "mass/ClickCompMass.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "simulation/CompPhysics.h"

#include <cstdlib>

void SolvedStateBehavior::Initialize() {
    applied = ReachedEntry();
    if (!applied || !owner)
        return;
    auto* transform = owner->Get<CompTransform>();
    if (transform)
        PlaceAt(*transform, applied->position);
    if (auto* box = owner->Get<ClickCompMass>(); box && applied->stage >= 0)
        StartAtStage(*box, transform, applied->stage);
}

const SolvedStateBehavior::Entry* SolvedStateBehavior::ReachedEntry() const {
    if (!gGameStateManager)
        return nullptr;
    // With entries at 100 and 300 and both checkpoints reached, 300 wins. The match is exact float
    // equality, so an entry must hold the very value of its checkpoint; of two entries with the
    // same triggerX the first is kept.
    const Entry* farthest = nullptr;
    for (const Entry& entry : entries)
        for (const Checkpoint& checkpoint : gGameStateManager->checkpoints)
            if (checkpoint.reached && checkpoint.triggerX == entry.triggerX &&
                (!farthest || entry.triggerX > farthest->triggerX))
                farthest = &entry;
    return farthest;
}

void SolvedStateBehavior::PlaceAt(CompTransform& transform, Vec2 position) {
    transform.position = position;
    transform.BuildMatrix();
    // Any velocity left over would carry the object away from the place just set.
    if (auto* physics = transform.owner ? transform.owner->Get<CompPhysics>() : nullptr)
        physics->Velocity = {0, 0};
}

// The box takes the stage as its own initialisation would have: mass, size and target size,
// with no history to undo and no change of size left to play.
void SolvedStateBehavior::StartAtStage(ClickCompMass& box, CompTransform* transform, int stage) {
    const Stage* wanted = box.StageAt(stage);
    if (!wanted)
        return;
    box.StageIndex = stage;
    box.reachedStage = stage;
    box.VirtualMass = wanted->Mass;
    box.ClearHistory();
    box.targetScale = {wanted->ScaleX, wanted->ScaleY};
    box.changing = false;
    if (box.physics) {
        box.physics->Mass = wanted->Mass;
        // A mass of 0 cannot be inverted, and the immovable mass gets the same inverse of 0; a
        // mass of 4 gives 0.25.
        const bool noInverse = wanted->Mass == CompPhysics::ImmovableMass || wanted->Mass == 0;
        box.physics->InverseMass = noInverse ? 0.0f : 1.0f / wanted->Mass;
    }
    if (transform) {
        transform->scale = box.targetScale;
        transform->BuildMatrix();
    }
}

void SolvedStateBehavior::Deserialize(ISerializer& reader) {
    entries.clear();
    applied = nullptr;
    std::string token;
    reader.ReadString(token);
    // The block ends with its keyword; an input that ends first keeps the entries read.
    while (!token.empty() && token != "EndSolvedState" && !reader.AtEnd()) {
        Entry entry;
        entry.triggerX = static_cast<float>(std::atof(token.c_str()));
        reader.ReadInt(entry.stage);
        reader.ReadVec2(entry.position);
        if (entries.size() < MaxEntries)
            entries.push_back(entry);
        // Emptied first, so that a read which leaves the token untouched ends the loop.
        token.clear();
        reader.ReadString(token);
    }
}

void SolvedStateBehavior::Serialize(IDeserializer& writer) {
    // Deserialize does not read this name back: its first token is already a triggerX or the end
    // keyword.
    writer.WriteString(TypeName);
    for (const Entry& entry : entries) {
        writer.WriteFloat(entry.triggerX);
        writer.WriteInt(entry.stage);
        writer.WriteVec2(entry.position);
    }
    writer.WriteString("EndSolvedState");
}

void SolvedStateBehavior::DumpFields(JsonWriter& w) const {
    w.Key("applied");
    if (applied)
        w.Number(applied->triggerX);
    else
        w.Null();
}
