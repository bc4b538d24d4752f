#pragma once
#include "simulation/ComponentList.h"

class CompPhysics;
extern template class ComponentList<CompPhysics>; // made in PhysicsManager.cpp

// Steps every physics component, in creation order.
class PhysicsManager : public ComponentList<CompPhysics> {
public:
    PhysicsManager();
    ~PhysicsManager() override;
    static constexpr const char* TypeName = "PhysicsManager";
    std::string GetName() override { return TypeName; }
};

extern PhysicsManager* gPhysicsManager;
