#pragma once
#include "mass/BoxMachineBehavior.h"

// Drives a click box (or a crate) through its SMClick machine.
class BoxBehavior : public BoxMachineBehavior {
public:
    void AddEditorUI(TweakBar*) override {}
    void Deserialize(ISerializer&) override {}
    void Serialize(IDeserializer& writer) override;
    std::string GetName() override { return "BoxBehavior"; }

protected:
    SMBoxBase* NewMachine() override;
};
