#include "graphics/ResourcesManager.h"

ResourcesManager* gResourcesManager = nullptr;

ResourcesManager::ResourcesManager() {
    gResourcesManager = this;
}

ResourcesManager::~ResourcesManager() {
    gResourcesManager = nullptr;
}
