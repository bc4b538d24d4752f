/*
 * Turns each share it receives into a pose and an event. The constructor and destructor keep the
 * object on the link manager's list for its lifetime, while the transform is found only in
 * Initialize. A share that comes earlier is still stored and sent; only the pose is left out.
 * Reading, writing and dumping go through one field list, so a field added there reaches all
 * three.
 */
#include "gameplay/LionBehavior.h"

#include "gameplay/EventRegistry.h"
#include "gameplay/StoryParts.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "simulation/LinkManager.h"

LionBehavior::LionBehavior() {
    if (gLinkManager)
        gLinkManager->AddLinkedObject(this);
}

// Leaves the manager's list, so that no pointer to a dead lion stays behind.
LionBehavior::~LionBehavior() {
    if (gLinkManager)
        gLinkManager->RemoveLinkedObject(this);
}

void LionBehavior::Initialize() {
    transform = StoryParts::Transform(*this);
}

void LionBehavior::SetPercentage(float p) {
    LinkPercentage = p;
    if (transform)
        StoryParts::Pose(*transform, startRotation, endRotation, startPosition, endPosition, p);
    EventArgs args;
    args["Percentage"].number = p;
    // The arguments go on the event first, because SendEvent is given just the name.
    GetEvent("LionOpening").args = args;
    SendEvent("LionOpening");
}

void LionBehavior::Deserialize(ISerializer& reader) {
    Fields().Read(reader);
}

void LionBehavior::Serialize(IDeserializer& writer) {
    Fields().Write(writer, "LionBehavior");
}

void LionBehavior::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
}

// The pose block, then the share and the pair; the dump shows the share, the pair and the
// partner's object first, the positions as pairs.
FieldList LionBehavior::Fields() const {
    auto* self = const_cast<LionBehavior*>(this); // the list reads and writes through it
    FieldList fields("");
    StoryParts::PoseFields(fields, self->startRotation, self->endRotation, self->startPosition,
                           self->endPosition);
    fields.Float(self->LinkPercentage, "", "", "LinkPercentage").DumpAt(0);
    fields.Int(self->PairID, "", "", "PairID").DumpAt(1);
    fields.Partner(self->partner, "partner").DumpAt(2);
    return fields;
}
