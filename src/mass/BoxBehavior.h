#pragma once
#include "mass/BoxMachineBehavior.h"

// Drives a click box (or a crate) through its SMClick machine.
class BoxBehavior : public BoxMachineBehavior {
public:
    std::string GetName() override { return "BoxBehavior"; }

protected:
    SMBoxBase* NewMachine() override;
};
