#pragma once
#include "gameplay/CompBehavior.h"

#include <string>

// The game's own mouse cursor: its object follows the cursor in world coordinates.
class MouseBehavior : public CompBehavior {
public:
    void Initialize() override {}
    void Destroy() override {}
    void Update(float dt) override;
    static constexpr const char* TypeName = "MouseBehavior";
    std::string GetName() override { return TypeName; }
};
