#include "simulation/AnimationManager.h"

AnimationManager* gAnimationManager = nullptr;

AnimationManager::AnimationManager() {
    gAnimationManager = this;
}

AnimationManager::~AnimationManager() {
    gAnimationManager = nullptr;
}
