#pragma once
#include "mass/BoxMachineBehavior.h"

// Drives a slide box (or a crate on one) through its SMSlideBox machine.
class SlideBoxBehavior : public BoxMachineBehavior {
public:
    static constexpr const char* TypeName = "SlideBoxBehavior";
    std::string GetName() override { return TypeName; }

protected:
    SMBoxBase* NewMachine() override;
};
