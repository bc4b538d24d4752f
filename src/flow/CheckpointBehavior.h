#pragma once
#include "gameplay/CompBehavior.h"
#include <string>

class CompTransform;

// Placed on each checkpoint marker: shows whether the marker's checkpoint is the current one.
class CheckpointBehavior : public CompBehavior {
public:
    CompTransform* transform = nullptr;
    Component* emitter = nullptr;   // "Emitter", may be missing
    Component* animation = nullptr; // "CompAnimation"
    bool taken = false;

    void Initialize() override;
    void Destroy() override {}
    void Update(float dt) override;
    static constexpr const char* TypeName = "CheckpointBehavior";
    std::string GetName() override { return TypeName; }

private:
    void Take();
    void ShowNotTaken();
    // The calls into the sibling components.
    void SetParticleTexture(const std::string& texture);
    void PlayAnimation(const std::string& name);
    void PlaySound(const std::string& name);
};
