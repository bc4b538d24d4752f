#pragma once
#include "gameplay/CompBehavior.h"

class CompTransform;

// The outline of the size the hovered click box would take next; the mass manager places and
// sizes it.
class NextStepBehavior : public CompBehavior {
public:
    CompTransform* transform = nullptr;

    NextStepBehavior() = default;
    ~NextStepBehavior() override;
    void Initialize() override;
    void Destroy() override {}
    void Update(float dt) override;
    static constexpr const char* TypeName = "NextStepBehavior";
    std::string GetName() override { return TypeName; }
};
