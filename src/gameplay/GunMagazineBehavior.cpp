/*
 * Waits for the magazine to be put into the open mouth and announces it with "MagazineIn". Two
 * events keep mouthOpen up to date, and Update compares the position with the goal. The behaviour
 * also listens to its own "MagazineIn", whose handler plays the sounds and ends the waiting.
 */
#include "gameplay/GunMagazineBehavior.h"

#include "gameplay/StoryParts.h"
#include "objects/CompTransform.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"

void GunMagazineBehavior::Initialize() {
    magazineInHandler.Subscribe("MagazineIn", &GunMagazineBehavior::OnMagazineIn, this);
    mouthOpenedHandler.Subscribe("MouthOpened", &GunMagazineBehavior::OnMouthOpened, this);
    mouthClosedHandler.Subscribe("MouthClosed", &GunMagazineBehavior::OnMouthClosed, this);
}

void GunMagazineBehavior::Destroy() {
    magazineInHandler.Drop();
    mouthOpenedHandler.Drop();
    mouthClosedHandler.Drop();
}

void GunMagazineBehavior::OnMagazineIn(const std::string& name, EventArgs&) {
    if (name != "MagazineIn")
        return;
    // This is the one place that sets the flag, so a "MagazineIn" from another sender ends the
    // waiting too.
    magazineIn = true;
    for (const char* sound : {"TimbalDisparo2.wma", "TimbalDisparo3.wav", "Marcha.wav", "Gentio.wav"})
        StoryParts::PlaySound(*this, sound);
}

void GunMagazineBehavior::OnMouthOpened(const std::string& name, EventArgs&) {
    if (name == "MouthOpened")
        mouthOpen = true;
}

void GunMagazineBehavior::OnMouthClosed(const std::string& name, EventArgs&) {
    if (name == "MouthClosed")
        mouthOpen = false;
}

void GunMagazineBehavior::Update(float) {
    CompTransform* transform = StoryParts::Transform(*this);
    if (magazineIn || !transform || !mouthOpen)
        return;
    // Both comparisons are strict: a magazine exactly at GoalX or GoalY is not in yet.
    if (transform->position.y < GoalY && transform->position.x > GoalX) {
        // The flag is left to OnMagazineIn; without that subscription the event would be sent
        // again in each update spent at the goal with the mouth open.
        SendEvent("MagazineIn");
        StoryParts::SendToBack(*this);
    }
}

void GunMagazineBehavior::DumpFields(JsonWriter& w) const {
    w.Key("magazineIn");
    w.Bool(magazineIn);
    w.Key("mouthOpen");
    w.Bool(mouthOpen);
}
