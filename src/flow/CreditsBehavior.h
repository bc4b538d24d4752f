#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

#include <string>

// One line of the closing credits: on "GameStart" it travels its "Start" path as a cut-scene;
// when every credit has arrived the cut-scene ends and the credits fade out.
class CreditsBehavior : public CompBehavior {
public:
    static constexpr int CreditsCount = 6;
    static constexpr float FadeStep = 0.05f;
    static constexpr float Invisible = 0.001f;

    // Credits whose path is still to finish; back to CreditsCount when all have.
    static int creditsLeft;

    bool started = false;
    bool finished = false;
    float alpha = 1;
    bool fading = false;
    HeldHandler gameStart;

    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "CreditsBehavior";
    std::string GetName() override { return TypeName; }

    void OnGameStart(const std::string& name, EventArgs& args);

private:
    void CheckArrival();
    void Fade();
};
