/*
 * Updates only emitters in view; the others get no time at all and resume where they stopped.
 * Drawing happens elsewhere, in Sprite::DrawEmitter.
 */
#include "graphics/ParticleSystem.h"
#include "platform/ViewSize.h"

#include "engine/WindowManager.h"
#include "graphics/Emitter.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Rectangle.h"

#include <algorithm>

ParticleSystem* gParticleSystem = nullptr;

ParticleSystem::ParticleSystem() {
    gParticleSystem = this;
}

ParticleSystem::~ParticleSystem() {
    emitters.clear();
    gParticleSystem = nullptr;
}

void ParticleSystem::Initialize() {
    if (gFactory)
        gFactory->Register<Emitter>();
}

void ParticleSystem::RemoveEmitter(Emitter* emitter) {
    // Keeps the order of the rest and ignores an unknown emitter. Must not run during the loop in
    // Update, whose iterators it would invalidate.
    emitters.erase(std::remove(emitters.begin(), emitters.end(), emitter), emitters.end());
}

bool ParticleSystem::InView(const Emitter& emitter) {
    if (emitter.sprite && emitter.sprite->screenFixed)
        return true;
    const CompTransform* transform = emitter.owner ? emitter.owner->Get<CompTransform>() : nullptr;
    // An emitter without a transform has no place to test, so it is not updated.
    if (!transform)
        return false;
    if (!gGraphics || !gGraphics->camera)
        return true; // no camera to cull against
    const CompTransform& camera = gGraphics->camera->transform;
    float clientWidth =
        gWindowManager ? static_cast<float>(gWindowManager->width) : static_cast<float>(View::Width);
    float clientHeight =
        gWindowManager ? static_cast<float>(gWindowManager->height) : static_cast<float>(View::Height);
    // The visible size in world units: a client width of 800 at camera scale 2 covers 400.
    // Graphics::InView uses 1.5 times this, so near the edge an emitter can be drawn without being
    // updated.
    Vec2 view{clientWidth / camera.scale.x, clientHeight / camera.scale.y};
    Vec2 push; // unused: only whether the boxes overlap matters
    return Overlap(Rectangle(transform->scale.x, transform->scale.y, 0, transform->position),
                   Rectangle(view.x, view.y, 0, camera.position), push);
}

void ParticleSystem::Update(float dt) {
    for (Emitter* emitter : emitters)
        if (InView(*emitter))
            emitter->Update(dt);
}
