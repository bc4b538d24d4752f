#include "simulation/KeyFrameManager.h"

KeyFrameManager* gKeyFrameManager = nullptr;

KeyFrameManager::KeyFrameManager() {
    gKeyFrameManager = this;
}

KeyFrameManager::~KeyFrameManager() {
    gKeyFrameManager = nullptr;
}
