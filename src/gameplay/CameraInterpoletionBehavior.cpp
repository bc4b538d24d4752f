/*
 * Points the camera at the owner's transform and switches the camera's target mode as the scene
 * goes on. Update turns the mode off once no "Start" path is playing, and "MagazineIn" turns it on
 * again and starts the "Final" path. The flags startEnded and finalStarted make each switch happen
 * once.
 */
#include "gameplay/CameraInterpoletionBehavior.h"

#include "gameplay/GameLogicManager.h"
#include "gameplay/StoryParts.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "objects/CompTransform.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"
#include "simulation/CompInterpolate.h"

namespace {
Camera* TheCamera() {
    return gGraphics ? gGraphics->camera : nullptr;
}
} // namespace

void CameraInterpoletionBehavior::AddEditorUI(TweakBar* bar) {
    if (transform)
        transform->AddEditorUI(bar);
    if (interpolation)
        interpolation->AddEditorUI(bar);
}

void CameraInterpoletionBehavior::Initialize() {
    transform = StoryParts::Transform(*this);
    interpolation = StoryParts::Interpolation(*this);
    if (Camera* camera = TheCamera())
        camera->target = transform;
    gameStart.Subscribe("GameStart", &CameraInterpoletionBehavior::OnGameStart, this);
    magazineIn.Subscribe("MagazineIn", &CameraInterpoletionBehavior::OnMagazineIn, this);
}

void CameraInterpoletionBehavior::Destroy() {
    gameStart.Drop();
    magazineIn.Drop();
    // The base destructor asks for the same removal later; that second call finds no entry and
    // changes nothing.
    if (gGameLogicManager)
        gGameLogicManager->RemoveBehavior(this);
}

void CameraInterpoletionBehavior::Update(float) {
    bool startPlaying = interpolation && interpolation->IsPlaying("Start");
    // With finalStarted set, Update no longer touches target mode, so it cannot undo what
    // OnMagazineIn switched on. If "MagazineIn" comes while "Start" still plays, startEnded stays
    // false.
    if (startPlaying || finalStarted || startEnded)
        return;
    if (Camera* camera = TheCamera())
        camera->targetMode = false;
    startEnded = true;
}

void CameraInterpoletionBehavior::OnMagazineIn(const std::string& name, EventArgs&) {
    if (name != "MagazineIn" || finalStarted)
        return;
    // An owner without interpolation has no path to play, yet the camera mode and the flag below
    // still change.
    if (interpolation)
        interpolation->Play("Final", false, 1);
    if (Camera* camera = TheCamera())
        camera->targetMode = true;
    finalStarted = true;
}

void CameraInterpoletionBehavior::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
}

// Nothing of it is in the block: what it has done is dumped.
FieldList CameraInterpoletionBehavior::Fields() const {
    auto* self = const_cast<CameraInterpoletionBehavior*>(this); // the list dumps through it
    FieldList fields("");
    fields.Flag(self->finalStarted, "", "", "finalStarted").NotInFile();
    fields.Flag(self->startEnded, "", "", "startEnded").NotInFile();
    return fields;
}
