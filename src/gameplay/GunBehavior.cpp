/*
 * Moves the gun and fires it, with countdown as the whole schedule once "MagazineIn" has set
 * triggered. Values 60 to 1 slide it, 300 units in total, 0 fires, and -1 is the resting state.
 */
#include "gameplay/GunBehavior.h"

#include "gameplay/StoryParts.h"
#include "objects/CompTransform.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"
#include "simulation/CompAnimation.h"

void GunBehavior::Initialize() {
    magazineIn.Subscribe("MagazineIn", &GunBehavior::OnMagazineIn, this);
}

void GunBehavior::OnMagazineIn(const std::string& name, EventArgs&) {
    if (name != "MagazineIn")
        return;
    triggered = true;
    StoryParts::PauseSound(*this, "TimbalDisparo2.wma");
    if (CompAnimation* animation = StoryParts::Animation(*this))
        animation->Play("Shot", false, 0);
}

void GunBehavior::Update(float) {
    if (!triggered)
        return;
    if (countdown > 0) {
        if (CompTransform* transform = StoryParts::Transform(*this)) {
            transform->position.x += SlideStep;
            // The position was written directly, so the matrix is built again to match it.
            transform->BuildMatrix();
        }
        // Counts even without a transform, so the shot still comes after 60 updates.
        countdown -= 1;
    } else if (countdown == 0) {
        SendEvent("Shoot");
        StoryParts::PlaySound(*this, "Shot.wav");
        // Leaves 0 for -1, where neither branch runs, so "Shoot" is sent once.
        countdown -= 1;
    }
}

void GunBehavior::DumpFields(JsonWriter& w) const {
    w.Key("triggered");
    w.Bool(triggered);
    w.Key("countdown");
    w.Int(countdown);
}
