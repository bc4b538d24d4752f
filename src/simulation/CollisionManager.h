#pragma once
#include "engine/ISystem.h"

class CollisionManager : public ISystem {
public:
    CollisionManager();
    ~CollisionManager() override;
    void Initialize() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() override { return "CollisionManager"; }
};

extern CollisionManager* gCollisionManager;
