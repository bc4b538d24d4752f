#pragma once
#include "engine/ISystem.h"

class PhysicsManager : public ISystem {
public:
    PhysicsManager();
    ~PhysicsManager() override;
    void Initialize() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() override { return "PhysicsManager"; }
};

extern PhysicsManager* gPhysicsManager;
