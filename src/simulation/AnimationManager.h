#pragma once
#include "simulation/ComponentList.h"

class CompAnimation;
extern template class ComponentList<CompAnimation>; // made in AnimationManager.cpp

// Advances every animation component once per frame with the measured frame time.
class AnimationManager : public ComponentList<CompAnimation> {
public:
    AnimationManager();
    ~AnimationManager() override;
    static constexpr const char* TypeName = "AnimationManager";
    std::string GetName() override { return TypeName; }
};

extern AnimationManager* gAnimationManager;
