#include "simulation/PhysicsManager.h"

PhysicsManager* gPhysicsManager = nullptr;

PhysicsManager::PhysicsManager() {
    gPhysicsManager = this;
}

PhysicsManager::~PhysicsManager() {
    gPhysicsManager = nullptr;
}
