/*
 * Keeps the list of CompAnimation objects and updates them in list order; the components enter and
 * leave it themselves through gAnimationManager.
 */
#include "simulation/AnimationManager.h"

#include "objects/Factory.h"
#include "simulation/CompAnimation.h"

#include <algorithm>

AnimationManager* gAnimationManager = nullptr;

AnimationManager::AnimationManager() {
    gAnimationManager = this;
}

AnimationManager::~AnimationManager() {
    components.clear();
    // Components destroyed later find null and skip their removal.
    gAnimationManager = nullptr;
}

void AnimationManager::Initialize() {
    if (gFactory)
        gFactory->Register<CompAnimation>("CompAnimation");
}

void AnimationManager::Update(float dt) {
    // The size is read anew each turn, so a component added during the loop is updated too.
    for (size_t i = 0; i < components.size(); ++i)
        components[i]->Update(dt);
}

void AnimationManager::Shutdown() {
    components.clear();
}

void AnimationManager::Add(CompAnimation* component) {
    components.push_back(component);
}

void AnimationManager::Remove(CompAnimation* component) {
    components.erase(std::remove(components.begin(), components.end(), component), components.end());
}
