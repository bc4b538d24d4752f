/*
 * Follows the share carried by "LionOpening" and turns it into a pose and an open or closed mouth.
 * The handler does all the work; Update is empty, so nothing moves between events. Opening is
 * reported on the change alone, closing on each share at or below the limit.
 */
#include "gameplay/LionFlagBehavior.h"
#include "objects/FieldList.h"

#include "flow/GameStateManager.h"
#include "gameplay/StoryParts.h"
#include "objects/CompTransform.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"

void LionFlagBehavior::Initialize() {
    lionOpening.Subscribe("LionOpening", &LionFlagBehavior::OnLionOpening, this);
    percentage = 0;
}

void LionFlagBehavior::OnLionOpening(const std::string& name, EventArgs& args) {
    if (name != "LionOpening")
        return;
    // Looked up with find, as operator[] would add a missing share as a default entry.
    auto share = args.find("Percentage");
    if (share == args.end())
        return;
    percentage = share->second.number;
    if (CompTransform* transform = StoryParts::Transform(*this))
        StoryParts::Pose(*transform, startRotation, endRotation, startPosition, endPosition, percentage);
    // Shares of 0.5, 0.85, 0.9 and 0.8 give closed, opened, nothing, closed; 0.8 itself counts as
    // closed.
    if (!mouthOpen && percentage > OpenAbove) {
        StoryParts::PlaySound(*this, "Lion.wav");
        mouthOpen = true;
        // The tag is added before the save is written, and both come before the listeners hear of
        // the open mouth.
        if (gGameStateManager) {
            gGameStateManager->AddTag("LionOpen");
            gGameStateManager->WriteSave(gGameStateManager->GetLevelName());
        }
        SendEvent("MouthOpened");
    } else if (percentage <= OpenAbove) {
        mouthOpen = false;
        SendEvent("MouthClosed");
    }
}

void LionFlagBehavior::Deserialize(ISerializer& reader) {
    Fields().Read(reader);
}

void LionFlagBehavior::Serialize(IDeserializer& writer) {
    Fields().Write(writer, GetName());
}

void LionFlagBehavior::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
}

FieldList LionFlagBehavior::Fields() const {
    auto* self = const_cast<LionFlagBehavior*>(this); // the list reads and writes through it
    FieldList fields("");
    fields.Flag(self->mouthOpen, "", "", "mouthOpen").NotInFile();
    StoryParts::PoseFields(fields, self->startRotation, self->endRotation, self->startPosition,
                           self->endPosition);
    fields.Float(self->percentage, "", "", "percentage").NotInFile();
    return fields;
}
