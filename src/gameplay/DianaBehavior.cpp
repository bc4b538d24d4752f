/*
 * Links "BulletHit" to "PhotoAppears" by way of a path: the handler starts the path and sets hit,
 * then Update waits for its end and sends the event.
 */
#include "gameplay/DianaBehavior.h"

#include "gameplay/StoryParts.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"

void DianaBehavior::Initialize() {
    bulletHit.Subscribe("BulletHit", &DianaBehavior::OnBulletHit, this);
}

void DianaBehavior::Destroy() {
    bulletHit.Drop();
}

void DianaBehavior::OnBulletHit(const std::string& name, EventArgs&) {
    if (name != "BulletHit")
        return;
    StoryParts::PlayPath(*this, "TestLeft", false, 1);
    hit = true;
}

void DianaBehavior::Update(float) {
    // Without done, the event would go out in every update after the path's end.
    if (done || !hit || !StoryParts::PathEnded(*this))
        return;
    SendEvent("PhotoAppears");
    done = true;
}

void DianaBehavior::DumpFields(JsonWriter& w) const {
    w.Key("hit");
    w.Bool(hit);
    w.Key("done");
    w.Bool(done);
}
