/*
 * Turns "Shoot" into a flight along a path and the end of that flight into "BulletHit". The flags
 * fired and hit are set here and not cleared, so each step happens once.
 */
#include "gameplay/BulletBehavior.h"

#include "gameplay/StoryParts.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"

void BulletBehavior::Initialize() {
    shoot.Subscribe("Shoot", &BulletBehavior::OnShoot, this);
}

void BulletBehavior::Destroy() {
    shoot.Drop();
}

void BulletBehavior::OnShoot(const std::string& name, EventArgs&) {
    if (name != "Shoot" || fired)
        return;
    StoryParts::PlayPath(*this, "TestLeft", true, 0);
    fired = true;
}

void BulletBehavior::Update(float) {
    // Testing fired before the path keeps a flight that has not begun from counting as ended.
    if (hit || !fired || !StoryParts::PathEnded(*this))
        return;
    SendEvent("BulletHit");
    StoryParts::SendToBack(*this);
    hit = true;
}

void BulletBehavior::DumpFields(JsonWriter& w) const {
    w.Key("fired");
    w.Bool(fired);
    w.Key("hit");
    w.Bool(hit);
}
