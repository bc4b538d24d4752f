#include "simulation/CollisionManager.h"

CollisionManager* gCollisionManager = nullptr;

CollisionManager::CollisionManager() {
    gCollisionManager = this;
}

CollisionManager::~CollisionManager() {
    gCollisionManager = nullptr;
}
