#pragma once
#include "mass/BoxMachineBehavior.h"

// Drives a click box (or a crate) through its SMClick machine.
class BoxBehavior : public BoxMachineBehavior {
public:
    static constexpr const char* TypeName = "BoxBehavior";
    std::string GetName() override { return TypeName; }

protected:
    SMBoxBase* NewMachine() override;
};
