#pragma once
#include "gameplay/CompBehavior.h"

// Drives a click box (or a crate) through its SMClick machine.
class BoxBehavior : public CompBehavior {
public:
    BoxBehavior() = default;
    ~BoxBehavior() override;
    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    std::string GetName() override { return "BoxBehavior"; }

private:
    void ReleaseMachine();
};
