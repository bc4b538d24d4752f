#pragma once
#include "engine/ISystem.h"
#include <list>

class CompBehavior;

class GameLogicManager : public ISystem {
public:
    std::list<CompBehavior*> behaviors; // not owning

    GameLogicManager();
    ~GameLogicManager() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override { behaviors.clear(); }
    std::string GetName() override { return "GameLogicManager"; }
    void AddBehavior(CompBehavior* behavior) { behaviors.push_back(behavior); }
    void RemoveBehavior(CompBehavior* behavior) { behaviors.remove(behavior); }
};

extern GameLogicManager* gGameLogicManager;
