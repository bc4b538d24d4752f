#pragma once
#include "gameplay/CompBehavior.h"

// Drives a slide box (or a crate on one) through its SMSlideBox machine.
class SlideBoxBehavior : public CompBehavior {
public:
    SlideBoxBehavior() = default;
    ~SlideBoxBehavior() override;
    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    std::string GetName() override { return "SlideBoxBehavior"; }

private:
    void ReleaseMachine();
};
