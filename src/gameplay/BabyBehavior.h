#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

// The crying baby: every "BabySound" (one per update while the dummy is in place) stops the
// crying, lets it laugh, shrinks it a little and lowers it towards its bed, until it is gone.
class BabyBehavior : public CompBehavior {
public:
    static constexpr float ShrinkAbove = 150;
    static constexpr float ShrinkFactor = 0.9995f;
    static constexpr float LowerAbove = 385;
    static constexpr float LowerStep = 0.085f;
    static constexpr float HiddenBelow = 273;

    HeldHandler babySound;

    void Initialize() override;
    void Destroy() override { babySound.Drop(); }
    void Update(float) override {}
    static constexpr const char* TypeName = "BabyBehavior";
    std::string GetName() override { return TypeName; }

    void OnBabySound(const std::string& name, EventArgs& args);
};
