/*
 * Subscribes in Initialize and drops the subscription in Destroy; a "BulletHit" in between starts
 * the owner's "TestLeft" path without looping.
 */
#include "gameplay/TobrinBehavior.h"

#include "gameplay/StoryParts.h"
#include "objects/IDeserializer.h"

void TobrinBehavior::Initialize() {
    bulletHit.Subscribe("BulletHit", &TobrinBehavior::OnBulletHit, this);
}

void TobrinBehavior::Destroy() {
    bulletHit.Drop();
}

void TobrinBehavior::OnBulletHit(const std::string& name, EventArgs&) {
    if (name == "BulletHit")
        StoryParts::PlayPath(*this, "TestLeft", false, 1);
}
