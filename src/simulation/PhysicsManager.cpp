/*
 * Steps the registered physics bodies one after another and teaches the factory to create them.
 * The list holds borrowed pointers, so clearing it frees no component.
 */
#include "simulation/PhysicsManager.h"

#include "objects/Factory.h"
#include "simulation/CompPhysics.h"

#include <algorithm>

PhysicsManager* gPhysicsManager = nullptr;

PhysicsManager::PhysicsManager() {
    gPhysicsManager = this;
}

PhysicsManager::~PhysicsManager() {
    components.clear();
    gPhysicsManager = nullptr;
}

void PhysicsManager::Initialize() {
    // Without a factory nothing is registered, so the factory has to exist before this call.
    if (gFactory)
        gFactory->Register<CompPhysics>("CompPhysics");
}

void PhysicsManager::Update(float dt) {
    for (size_t i = 0; i < components.size(); ++i)
        components[i]->Update(dt);
}

void PhysicsManager::Shutdown() {
    components.clear();
}

void PhysicsManager::Add(CompPhysics* component) {
    components.push_back(component);
}

void PhysicsManager::Remove(CompPhysics* component) {
    // Erases every entry equal to the pointer; an absent one changes nothing.
    components.erase(std::remove(components.begin(), components.end(), component), components.end());
}
