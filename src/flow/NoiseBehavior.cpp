/*
 * Requests the noise at initialisation and again on each unpaused update, so a stopped animation
 * is asked to start again; a paused update overwrites the sprite's texture name and returns before
 * that request.
 */
#include "flow/NoiseBehavior.h"

#include "engine/Engine.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "simulation/CompAnimation.h"

void NoiseBehavior::Initialize() {
    PlayNoise();
}

void NoiseBehavior::Update(float) {
    if (gEngine && gEngine->paused) {
        if (auto* sprite = owner ? owner->Get<Sprite>() : nullptr)
            sprite->textName = PauseTexture;
        return;
    }
    PlayNoise();
}

// Refused, and so harmless, while the noise already runs.
void NoiseBehavior::PlayNoise() {
    if (auto* animation = owner ? owner->Get<CompAnimation>() : nullptr)
        animation->Play("Noise", true, -1);
}
