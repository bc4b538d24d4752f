#pragma once
#include "mass/BoxMachineBehavior.h"

// Drives a slide box (or a crate on one) through its SMSlideBox machine.
class SlideBoxBehavior : public BoxMachineBehavior {
public:
    std::string GetName() override { return "SlideBoxBehavior"; }

protected:
    SMBoxBase* NewMachine() override;
};
