/*
 * Declares the system that steps physics bodies and the global pointer through which they join and
 * leave it.
 */
#pragma once
#include "engine/ISystem.h"
#include <vector>

class CompPhysics;

// Steps every physics component, in creation order.
class PhysicsManager : public ISystem {
public:
    // A body must leave before it is freed, as Update calls through these pointers.
    std::vector<CompPhysics*> components; // not owning

    PhysicsManager();
    ~PhysicsManager() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override;
    std::string GetName() override { return "PhysicsManager"; }

    void Add(CompPhysics* component);
    void Remove(CompPhysics* component);
};

extern PhysicsManager* gPhysicsManager;
