#pragma once
#include "engine/ISystem.h"
#include <list>

class CompBehavior;

// Steps every behaviour component once a frame, paused or not, and registers the behaviour types
// with the factory.
class GameLogicManager : public ISystem {
public:
    std::list<CompBehavior*> behaviors; // not owning

    GameLogicManager();
    ~GameLogicManager() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override { behaviors.clear(); }
    static constexpr const char* TypeName = "GameLogicManager";
    std::string GetName() override { return TypeName; }
    void AddBehavior(CompBehavior* behavior) { behaviors.push_back(behavior); }
    void RemoveBehavior(CompBehavior* behavior);

private:
    // The entry the behaviour pass is updating; a removal of that entry moves it on.
    std::list<CompBehavior*>::iterator cursor;
    bool updating = false;
    bool cursorMoved = false;
};

extern GameLogicManager* gGameLogicManager;
