#pragma once
#include "engine/ISystem.h"
#include <vector>

class Emitter;

// Steps every emitter whose object is in view.
class ParticleSystem : public ISystem {
public:
    std::vector<Emitter*> emitters; // not owning, in creation order

    ParticleSystem();
    ~ParticleSystem() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override { emitters.clear(); }
    static constexpr const char* TypeName = "ParticleSystem";
    std::string GetName() override { return TypeName; }

    void RemoveEmitter(Emitter* emitter);
    // True when the emitter's object box overlaps the camera's view box (no margin), or its
    // sprite is fixed to the screen.
    static bool InView(const Emitter& emitter);
};

extern ParticleSystem* gParticleSystem;
