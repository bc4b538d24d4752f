/*
 * Starts a path when its event arrives, then polls it in Update and adds its end to a static
 * count, whose final value sends "NextLevel".
 */
#include "gameplay/AnimationPart1Behavior.h"

#include "gameplay/StoryParts.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"

int AnimationPart1Behavior::part1Finished = 0;

AnimationPart1Behavior::AnimationPart1Behavior() {
    // The reset means pictures must be constructed before any path finishes, or earlier finishes
    // are lost.
    part1Finished = 0;
}

void AnimationPart1Behavior::Initialize() {
    photoAppears.Subscribe("PhotoAppears", &AnimationPart1Behavior::OnPhotoAppears, this);
}

void AnimationPart1Behavior::Destroy() {
    photoAppears.Drop();
}

void AnimationPart1Behavior::OnPhotoAppears(const std::string& name, EventArgs&) {
    if (name != "PhotoAppears")
        return;
    StoryParts::PlayPath(*this, "TestLeft", false, 1);
    started = true;
}

void AnimationPart1Behavior::Update(float) {
    // The done flag lets each picture count only once.
    if (done || !started || !StoryParts::PathEnded(*this))
        return;
    done = true;
    part1Finished += 1;
    if (part1Finished == PicturesInScene)
        SendEvent("NextLevel");
}

void AnimationPart1Behavior::DumpFields(JsonWriter& w) const {
    w.Key("started");
    w.Bool(started);
    w.Key("done");
    w.Bool(done);
}
