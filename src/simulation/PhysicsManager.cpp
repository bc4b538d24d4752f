/*
 * Instantiates the physics component list and publishes the latest manager through a global
 * pointer until its destruction.
 */
#include "simulation/PhysicsManager.h"

#include "simulation/CompPhysics.h"

template class ComponentList<CompPhysics>;

PhysicsManager* gPhysicsManager = nullptr;

PhysicsManager::PhysicsManager() {
    gPhysicsManager = this;
}

PhysicsManager::~PhysicsManager() {
    gPhysicsManager = nullptr;
}
