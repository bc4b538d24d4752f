/*
 * Asks the game state manager on each update whether the checkpoint at this marker's x position is
 * the current one, and sets the marker's particles and animation to match. Becoming current also
 * plays two sounds and sends an event. Initialize must run first, as it looks up the components
 * that the other methods use.
 */
#include "flow/CheckpointBehavior.h"

#include "flow/GameStateManager.h"
#include "gameplay/EventRegistry.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"

#include "audio/CompAudio.h"
#include "graphics/Emitter.h"
#include "simulation/CompAnimation.h"

void CheckpointBehavior::Initialize() {
    transform = owner ? owner->Get<CompTransform>() : nullptr;
    emitter = Sibling(Emitter::TypeName);
    animation = Sibling(CompAnimation::TypeName);
    taken = false;
}

void CheckpointBehavior::Update(float) {
    if (!transform || !gGameStateManager)
        return;
    if (gGameStateManager->IsCurrentCheckpoint(transform->position.x))
        Take();
    else
        ShowNotTaken();
}

void CheckpointBehavior::Take() {
    // Update calls this on every frame while the checkpoint is current; without the flag the
    // sounds and the Flash event would repeat each time.
    if (taken)
        return;
    if (emitter)
        SetParticleTexture(".\\Textures\\checkpointTaken.png");
    PlayAnimation("Taken");
    taken = true;
    PlaySound("ComaCheckpoint.wav");
    PlaySound("Flash.wav");
    SendEvent("Flash");
}

void CheckpointBehavior::ShowNotTaken() {
    if (emitter)
        SetParticleTexture(".\\Textures\\invisible.dds");
    PlayAnimation("NotTaken");
}

void CheckpointBehavior::SetParticleTexture(const std::string& texture) {
    // The sibling is held as a plain Component, and the cast yields null for a missing one, so the
    // call then does nothing.
    if (auto* e = dynamic_cast<Emitter*>(emitter))
        e->textureName = texture;
}

void CheckpointBehavior::PlayAnimation(const std::string& name) {
    if (auto* a = dynamic_cast<CompAnimation*>(animation))
        a->Play(name.c_str(), true, -1);
}

void CheckpointBehavior::PlaySound(const std::string& name) {
    if (auto* audio = owner ? owner->Get<CompAudio>() : nullptr)
        audio->Play(name.c_str());
}
