#include "flow/CheckpointBehavior.h"

#include "flow/GameStateManager.h"
#include "gameplay/EventRegistry.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"

#if __has_include("graphics/Emitter.h")
#include "graphics/Emitter.h"
#define TALVE_HAS_EMITTER 1
#endif
#if __has_include("simulation/CompAnimation.h")
#include "simulation/CompAnimation.h"
#define TALVE_HAS_ANIMATION 1
#endif
#if __has_include("audio/CompAudio.h")
#include "audio/CompAudio.h"
#define TALVE_HAS_AUDIO 1
#endif

void CheckpointBehavior::Initialize() {
    transform = owner ? owner->Get<CompTransform>("CompTransform") : nullptr;
    emitter = Sibling("Emitter");
    animation = Sibling("CompAnimation");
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

void CheckpointBehavior::Serialize(IDeserializer& writer) {
    writer.WriteString("CheckpointBehavior");
}

void CheckpointBehavior::SetParticleTexture([[maybe_unused]] const std::string& texture) {
#ifdef TALVE_HAS_EMITTER
    if (auto* e = dynamic_cast<Emitter*>(emitter))
        e->textureName = texture;
#endif
}

void CheckpointBehavior::PlayAnimation([[maybe_unused]] const std::string& name) {
#ifdef TALVE_HAS_ANIMATION
    if (auto* a = dynamic_cast<CompAnimation*>(animation))
        a->Play(name.c_str(), true, -1);
#endif
}

void CheckpointBehavior::PlaySound([[maybe_unused]] const std::string& name) {
#ifdef TALVE_HAS_AUDIO
    if (auto* audio = owner ? owner->Get<CompAudio>("CompAudio") : nullptr)
        audio->Play(name.c_str());
#endif
}
