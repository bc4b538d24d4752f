/*
 * Turns a share from the link into a pose and an event. Construction and destruction enter and
 * leave the link manager, Initialize caches the transform, and Update is empty because
 * SetPercentage does the work when called.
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

LionBehavior::~LionBehavior() {
    if (gLinkManager)
        gLinkManager->RemoveLinkedObject(this);
}

void LionBehavior::Initialize() {
    transform = StoryParts::Transform(*this);
}

void LionBehavior::SetPercentage(float p) {
    LinkPercentage = p;
    // Before Initialize there is no transform; the share is still stored and announced.
    if (transform)
        StoryParts::Pose(*transform, startRotation, endRotation, startPosition, endPosition, p);
    EventArgs args;
    args["Percentage"].number = p;
    // Replaces the record's arguments before the send, because SendEvent passes handlers the
    // arguments stored there.
    GetEvent("LionOpening").args = args;
    SendEvent("LionOpening");
}

// Reads in the order in which Serialize writes after the type name; both must change together.
void LionBehavior::Deserialize(ISerializer& reader) {
    StoryParts::ReadPose(reader, startRotation, endRotation, startPosition, endPosition);
    reader.ReadFloat(LinkPercentage);
    reader.ReadInt(PairID);
}

void LionBehavior::Serialize(IDeserializer& writer) {
    writer.WriteString("LionBehavior");
    StoryParts::WritePose(writer, startRotation, endRotation, startPosition, endPosition);
    writer.WriteFloat(LinkPercentage);
    writer.WriteInt(PairID);
}

void LionBehavior::DumpFields(JsonWriter& w) const {
    w.Key("LinkPercentage");
    w.Number(LinkPercentage);
    w.Key("PairID");
    w.Int(PairID);
    w.Key("partner");
    // Casts across to the component side to reach the owner; a missing partner gives null, and the
    // dump then shows null instead of an id.
    const auto* other = dynamic_cast<const Component*>(partner);
    if (other && other->owner)
        w.Int(other->owner->id);
    else
        w.Null();
    StoryParts::DumpPose(w, startRotation, endRotation, startPosition, endPosition);
}
