#pragma once
#include "gameplay/CompBehavior.h"

class SMBoxBase;

// Drives a box through the state machine of its kind, made on the first Initialize and kept
// across the later ones. BoxBehavior and SlideBoxBehavior differ only in that machine.
class BoxMachineBehavior : public CompBehavior {
public:
    ~BoxMachineBehavior() override;
    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;

protected:
    virtual SMBoxBase* NewMachine() = 0;

private:
    void ReleaseMachine();
};
