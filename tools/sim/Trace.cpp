/*
 * Collects the names of events as the registry sends them and writes them, with a snapshot of the
 * game state, as one JSON line per frame. The registry calls a static function, which passes each
 * name to the Trace that is currently listening. Names gather until FrameLine or SkipFrame clears
 * them, so one of the two must end each frame.
 */
#include "Trace.h"

#include "engine/Engine.h"
#include "flow/GameStateManager.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/PlayerPosition.h"
#include "graphics/Graphics.h"
#include "objects/JsonWriter.h"
#include "platform/IRenderDevice.h"
#include "platform/ViewSize.h"

namespace {

// OnSend has no object of its own and finds the current Trace through this pointer; while it is
// null, events are dropped.
Trace* listening = nullptr;

} // namespace

Trace::Trace() {
    events.reserve(64);
    listening = this;
    if (gEventRegistry)
        gEventRegistry->onSend = &Trace::OnSend;
}

Trace::~Trace() {
    // A hook that other code has installed since is left in place.
    if (gEventRegistry && gEventRegistry->onSend == &Trace::OnSend)
        gEventRegistry->onSend = nullptr;
    if (listening == this)
        listening = nullptr;
}

void Trace::OnSend(const std::string& name) {
    if (listening)
        listening->events.push_back(name);
}

std::string Trace::FrameLine(long long frame, double frameMs) {
    JsonWriter w;
    w.BeginObject();
    w.Key("frame");
    w.Int(frame);
    w.Key("level");
    w.String(gGameStateManager ? gGameStateManager->GetLevelName() : "");
    w.Key("paused");
    w.Bool(gEngine && gEngine->paused);
    w.Key("cutscene");
    w.Bool(gEngine && gEngine->cutscene);
    w.Key("playerPosition");
    w.Vec2(playerPosition.x, playerPosition.y);
    w.Key("camera");
    // The camera object is written even without a camera, then empty, so the key is present in
    // every line.
    w.BeginObject();
    if (gGraphics && gGraphics->camera) {
        const CompTransform& t = gGraphics->camera->transform;
        w.Key("position");
        w.Vec2(t.position.x, t.position.y);
        w.Key("scale");
        w.Vec2(t.scale.x, t.scale.y);
    }
    w.EndObject();
    // Drawn frames: the fragments asked of the rasteriser, in screens of the game's view.
    if (gGraphics && gGraphics->device && gGraphics->device->FragmentsLastFrame() >= 0) {
        w.Key("overdraw");
        // Drawing the whole view exactly twice gives 2.0.
        w.Number(gGraphics->device->FragmentsLastFrame() / (static_cast<double>(View::Width) * View::Height));
    }
    if (frameMs >= 0) {
        w.Key("frameMs");
        w.Number(frameMs);
    }
    w.Key("events");
    w.BeginArray();
    for (const std::string& name : events)
        w.String(name);
    w.EndArray();
    w.EndObject();
    events.clear();
    return w.Str();
}
