#include "gameplay/GameLogicManager.h"

#include "gameplay/CompBehavior.h"

GameLogicManager* gGameLogicManager = nullptr;

GameLogicManager::GameLogicManager() {
    gGameLogicManager = this;
}

GameLogicManager::~GameLogicManager() {
    gGameLogicManager = nullptr;
}

void GameLogicManager::Initialize() {}

void GameLogicManager::Update(float dt) {
    for (CompBehavior* behavior : behaviors)
        behavior->Update(dt);
}
