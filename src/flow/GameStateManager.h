#pragma once
#include "engine/ISystem.h"
#include "flow/Checkpoint.h"
#include "flow/Level.h"
#include "objects/Vec2.h"
#include <string>
#include <vector>

class GameStateManager : public ISystem {
public:
    Level currentLevel;
    std::string requestedLevelName;
    std::string nextLevelName;
    Vec2 respawnPoint{0, 0};
    std::vector<Checkpoint> checkpoints;
    std::vector<std::string> savedTags;

    GameStateManager();
    ~GameStateManager() override;
    void Update(float dt) override;
    std::string GetName() override { return "GameStateManager"; }

    std::string GetLevelName() const { return currentLevel.name; }
    void LoadFirstLevel(const std::string& path);
    void GoToLevel(const std::string& path);
    void RestartLevel();
    void DeleteAllSaves();
};

extern GameStateManager* gGameStateManager;
// Shared with the loading-screen behaviour: set once the loading screen has faded out.
extern bool loadFinished;
