/*
 * Plays a path on the first event, watches for its end in Update and tallies finished pictures in
 * a static count that triggers "NextLevel".
 */
#include "gameplay/BabyroomAnimationBehavior.h"

#include "gameplay/StoryParts.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"

int BabyroomAnimationBehavior::babyroomFinished = 0;

BabyroomAnimationBehavior::BabyroomAnimationBehavior() {
    babyroomFinished = 0;
}

void BabyroomAnimationBehavior::Initialize() {
    babyAnimation.Subscribe("BabyAnimation", &BabyroomAnimationBehavior::OnBabyAnimation, this);
}

void BabyroomAnimationBehavior::OnBabyAnimation(const std::string&, EventArgs&) {
    // Further events are ignored, so they cannot start the path again.
    if (started)
        return;
    StoryParts::PlayPath(*this, "TestLeft", false, 0);
    started = true;
}

void BabyroomAnimationBehavior::Update(float) {
    if (done || !started || !StoryParts::PathEnded(*this))
        return;
    done = true;
    babyroomFinished += 1;
    // Testing for equality sends the event only at the finish that reaches the total.
    if (babyroomFinished == PicturesInScene)
        SendEvent("NextLevel");
}

void BabyroomAnimationBehavior::DumpFields(JsonWriter& w) const {
    w.Key("started");
    w.Bool(started);
    w.Key("done");
    w.Bool(done);
}
