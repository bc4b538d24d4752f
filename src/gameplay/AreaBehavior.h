#pragma once
#include "gameplay/CompBehavior.h"

class CompTransform;

// The circle around the hovered click box: the mass manager places it and gives it the box's
// radius; it scales itself to that radius's diameter.
class AreaBehavior : public CompBehavior {
public:
    float areaRadius = 0;
    CompTransform* transform = nullptr;

    AreaBehavior();
    ~AreaBehavior() override;
    void Initialize() override;
    void Destroy() override {}
    void Update(float dt) override;
    static constexpr const char* TypeName = "AreaBehavior";
    std::string GetName() override { return TypeName; }
};
