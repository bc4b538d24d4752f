#pragma once
#include "engine/ISystem.h"

class ParticleSystem : public ISystem {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    void Initialize() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() override { return "ParticleSystem"; }
};

extern ParticleSystem* gParticleSystem;
