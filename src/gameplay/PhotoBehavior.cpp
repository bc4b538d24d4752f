/*
 * Starts a path when its event arrives, then polls for the path's end in Update, with started as
 * the link between the two.
 */
#include "gameplay/PhotoBehavior.h"

#include "gameplay/StoryParts.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"

void PhotoBehavior::Initialize() {
    photoAppears.Subscribe("PhotoAppears", &PhotoBehavior::OnPhotoAppears, this);
}

void PhotoBehavior::Destroy() {
    photoAppears.Drop();
}

void PhotoBehavior::OnPhotoAppears(const std::string& name, EventArgs&) {
    if (name != "PhotoAppears")
        return;
    StoryParts::PlayPath(*this, "TestLeft", false, 0);
    started = true;
}

void PhotoBehavior::Update(float) {
    // Without started, a path that ended before the event would be reported too.
    if (started && StoryParts::PathEnded(*this))
        SendEvent("AnimationPart1");
}

void PhotoBehavior::DumpFields(JsonWriter& w) const {
    w.Key("started");
    w.Bool(started);
}
