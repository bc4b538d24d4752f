#pragma once
#include "gameplay/CompBehavior.h"

#include <string>

// Starts its object's "Start" animation when initialised; nothing else.
class StartAnimationBehavior : public CompBehavior {
public:
    void Initialize() override;
    void Destroy() override {}
    void Update(float) override {}
    static constexpr const char* TypeName = "StartAnimationBehavior";
    std::string GetName() override { return TypeName; }
};
