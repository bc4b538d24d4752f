#pragma once
#include "simulation/ComponentList.h"

class CompPhysics;
extern template class ComponentList<CompPhysics>; // made in PhysicsManager.cpp

// Steps every physics component, in creation order.
class PhysicsManager : public ComponentList<CompPhysics> {
public:
    PhysicsManager();
    ~PhysicsManager() override;
    std::string GetName() override { return "PhysicsManager"; }
};

extern PhysicsManager* gPhysicsManager;
