#include "flow/GameStateManager.h"

GameStateManager* gGameStateManager = nullptr;
bool loadFinished = false;

GameStateManager::GameStateManager() {
    gGameStateManager = this;
}

GameStateManager::~GameStateManager() {
    gGameStateManager = nullptr;
}

void GameStateManager::Update(float) {}

void GameStateManager::LoadFirstLevel(const std::string& path) {
    currentLevel.name = path;
    requestedLevelName = path;
    currentLevel.Load();
}

void GameStateManager::GoToLevel(const std::string& path) {
    requestedLevelName = path;
}

void GameStateManager::RestartLevel() {}

void GameStateManager::DeleteAllSaves() {}
