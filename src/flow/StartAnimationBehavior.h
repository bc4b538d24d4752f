/*
 * Acts in Initialize alone and keeps no state of its own, which is why Deserialize reads nothing
 * and Serialize has no fields to write.
 */
#pragma once
#include "gameplay/CompBehavior.h"

#include <string>

// Starts its object's "Start" animation when initialised; nothing else.
class StartAnimationBehavior : public CompBehavior {
public:
    void AddEditorUI(TweakBar*) override {}
    void Initialize() override;
    void Destroy() override {}
    void Update(float) override {}
    void Deserialize(ISerializer&) override {}
    void Serialize(IDeserializer& writer) override;
    std::string GetName() override { return "StartAnimationBehavior"; }
};
