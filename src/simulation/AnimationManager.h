#pragma once
#include "engine/ISystem.h"
#include <vector>

class CompAnimation;

// Advances every animation component once per frame with the measured frame time.
class AnimationManager : public ISystem {
public:
    std::vector<CompAnimation*> components; // not owning, creation order

    AnimationManager();
    ~AnimationManager() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override;
    std::string GetName() override { return "AnimationManager"; }

    void Add(CompAnimation* component);
    void Remove(CompAnimation* component);
};

extern AnimationManager* gAnimationManager;
