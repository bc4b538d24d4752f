#pragma once
#include "gameplay/CompBehavior.h"

// Silences the forest: while its click box stands at stage 1, "ForestLoop.wav" is held.
class ForestBehavior : public CompBehavior {
public:
    void Initialize() override {}
    void Destroy() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "ForestBehavior";
    std::string GetName() override { return TypeName; }
};
