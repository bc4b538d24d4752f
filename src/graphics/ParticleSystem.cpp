#include "graphics/ParticleSystem.h"

ParticleSystem* gParticleSystem = nullptr;

ParticleSystem::ParticleSystem() {
    gParticleSystem = this;
}

ParticleSystem::~ParticleSystem() {
    gParticleSystem = nullptr;
}
