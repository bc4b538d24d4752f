/*
 * Keeps a plain list of interpolation components and forwards each frame's time to them in list
 * order. The constructor publishes the manager through the global pointer and the destructor
 * clears it.
 */
#include "simulation/KeyFrameManager.h"

#include "objects/Factory.h"
#include "simulation/CompInterpolate.h"

#include <algorithm>

KeyFrameManager* gKeyFrameManager = nullptr;

KeyFrameManager::KeyFrameManager() {
    gKeyFrameManager = this;
}

KeyFrameManager::~KeyFrameManager() {
    components.clear();
    gKeyFrameManager = nullptr;
}

void KeyFrameManager::Initialize() {
    if (gFactory)
        gFactory->Register<CompInterpolate>("CompInterpolate");
}

void KeyFrameManager::Update(float dt) {
    // Indexing with a fresh size check lets a component be added during the pass; it is updated in
    // the same pass.
    for (size_t i = 0; i < components.size(); ++i)
        components[i]->Update(dt);
}

void KeyFrameManager::Shutdown() {
    components.clear();
}

void KeyFrameManager::Add(CompInterpolate* component) {
    components.push_back(component);
}

void KeyFrameManager::Remove(CompInterpolate* component) {
    components.erase(std::remove(components.begin(), components.end(), component), components.end());
}
