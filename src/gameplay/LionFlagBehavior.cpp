/*
 * Turns each "LionOpening" event into a pose and a mouth state. The event's "Percentage" drives
 * the pose between the loaded start and end values, then is compared with OpenAbove to choose
 * between "MouthOpened" and "MouthClosed". All of this happens in the handler, so nothing changes
 * between events.
 */
#include "gameplay/LionFlagBehavior.h"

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
    auto share = args.find("Percentage");
    if (share == args.end())
        return;
    percentage = share->second.number;
    if (CompTransform* transform = StoryParts::Transform(*this))
        StoryParts::Pose(*transform, startRotation, endRotation, startPosition, endPosition, percentage);
    // Opening is reported only on the change, closing on every event at or below the limit. Shares
    // of 0.5, 0.85, 0.9 and 0.7 in turn give closed, opened, nothing, closed.
    if (!mouthOpen && percentage > OpenAbove) {
        StoryParts::PlaySound(*this, "Lion.wav");
        mouthOpen = true;
        if (gGameStateManager) {
            // The tag has to go in before WriteSave, or the save would be made without it.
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
    StoryParts::ReadPose(reader, startRotation, endRotation, startPosition, endPosition);
}

void LionFlagBehavior::Serialize(IDeserializer& writer) {
    writer.WriteString("LionFlagBehavior");
    StoryParts::WritePose(writer, startRotation, endRotation, startPosition, endPosition);
}

void LionFlagBehavior::DumpFields(JsonWriter& w) const {
    w.Key("mouthOpen");
    w.Bool(mouthOpen);
    StoryParts::DumpPose(w, startRotation, endRotation, startPosition, endPosition);
    w.Key("percentage");
    w.Number(percentage);
}
