#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

#include <string>

// Ends a level: on "NextLevel" its covering sprite fades in, then the next level is requested.
class TransitionBehavior : public CompBehavior {
public:
    static constexpr float FadeStep = 0.01f;

    bool active = false;
    HeldHandler nextLevel;

    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "TransitionBehavior";
    std::string GetName() override { return TypeName; }

    void OnNextLevel(const std::string& name, EventArgs& args);
};
