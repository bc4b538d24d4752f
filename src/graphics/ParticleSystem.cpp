#include "graphics/ParticleSystem.h"

#include "engine/WindowManager.h"
#include "graphics/Emitter.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"

#include <algorithm>

ParticleSystem* gParticleSystem = nullptr;

namespace {

// Axis-aligned overlap of two boxes given by centre and size; touching edges do not overlap.
bool BoxesOverlap(Vec2 pc, Vec2 ps, Vec2 qc, Vec2 qs) {
    float pLeft = pc.x - ps.x / 2, pRight = pc.x + ps.x / 2, pBottom = pc.y - ps.y / 2,
          pTop = pc.y + ps.y / 2;
    float qLeft = qc.x - qs.x / 2, qRight = qc.x + qs.x / 2, qBottom = qc.y - qs.y / 2,
          qTop = qc.y + qs.y / 2;
    return pLeft < qRight && qLeft < pRight && pBottom < qTop && qBottom < pTop;
}

} // namespace

ParticleSystem::ParticleSystem() {
    gParticleSystem = this;
}

ParticleSystem::~ParticleSystem() {
    emitters.clear();
    gParticleSystem = nullptr;
}

void ParticleSystem::Initialize() {
    if (gFactory)
        gFactory->Register<Emitter>("Emitter");
}

void ParticleSystem::RemoveEmitter(Emitter* emitter) {
    emitters.erase(std::remove(emitters.begin(), emitters.end(), emitter), emitters.end());
}

bool ParticleSystem::InView(const Emitter& emitter) {
    if (emitter.sprite && emitter.sprite->screenFixed)
        return true;
    const CompTransform* transform =
        emitter.owner ? emitter.owner->Get<CompTransform>("CompTransform") : nullptr;
    if (!transform)
        return false;
    if (!gGraphics || !gGraphics->camera)
        return true; // no camera to cull against
    const CompTransform& camera = gGraphics->camera->transform;
    float clientWidth = gWindowManager ? static_cast<float>(gWindowManager->width) : 1280.0f;
    float clientHeight = gWindowManager ? static_cast<float>(gWindowManager->height) : 720.0f;
    Vec2 view{clientWidth / camera.scale.x, clientHeight / camera.scale.y};
    return BoxesOverlap(transform->position, transform->scale, camera.position, view);
}

void ParticleSystem::Update(float dt) {
    for (Emitter* emitter : emitters)
        if (InView(*emitter))
            emitter->Update(dt);
}
