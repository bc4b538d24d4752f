#pragma once
#include "gameplay/CompBehavior.h"

class CompTransform;

// The baby's dummy: carried beyond x 10700 it calms the baby ("BabyAnimation", "BabySound" in
// every such update) and then fades out, its sparkle stopped.
class ChupeteBehavior : public CompBehavior {
public:
    static constexpr float GoalX = 10700;
    static constexpr float FadeStep = 0.05f;

    CompTransform* transform = nullptr;
    bool triggered = false;

    void Initialize() override;
    void Destroy() override { transform = nullptr; }
    void Update(float dt) override;
    static constexpr const char* TypeName = "ChupeteBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;
};
