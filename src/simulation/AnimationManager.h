#pragma once
#include "engine/ISystem.h"

class AnimationManager : public ISystem {
public:
    AnimationManager();
    ~AnimationManager() override;
    void Initialize() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() override { return "AnimationManager"; }
};

extern AnimationManager* gAnimationManager;
