/*
 * Instantiates the interpolation component list and publishes the latest manager through a global
 * pointer until its destruction.
 */
#include "simulation/KeyFrameManager.h"

#include "simulation/CompInterpolate.h"

template class ComponentList<CompInterpolate>;

KeyFrameManager* gKeyFrameManager = nullptr;

KeyFrameManager::KeyFrameManager() {
    gKeyFrameManager = this;
}

KeyFrameManager::~KeyFrameManager() {
    gKeyFrameManager = nullptr;
}
