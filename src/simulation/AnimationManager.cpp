/*
 * Instantiates the component list for CompAnimation, and publishes the manager through
 * gAnimationManager from construction until destruction.
 */
#include "simulation/AnimationManager.h"

#include "simulation/CompAnimation.h"

template class ComponentList<CompAnimation>;

AnimationManager* gAnimationManager = nullptr;

AnimationManager::AnimationManager() {
    gAnimationManager = this;
}

AnimationManager::~AnimationManager() {
    gAnimationManager = nullptr;
}
