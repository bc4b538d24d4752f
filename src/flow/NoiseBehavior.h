#pragma once
#include "gameplay/CompBehavior.h"

#include <string>

// The screen's noise overlay: a running noise animation, replaced by the pause picture while paused.
class NoiseBehavior : public CompBehavior {
public:
    static constexpr const char* PauseTexture = ".\\animation\\Pause\\Pause.DDS";

    void Initialize() override;
    void Destroy() override {}
    void Update(float dt) override;
    static constexpr const char* TypeName = "NoiseBehavior";
    std::string GetName() override { return TypeName; }

private:
    void PlayNoise();
};
