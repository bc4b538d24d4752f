#pragma once
#include "gameplay/CompBehavior.h"

// A box of the forest whose place tells the brother's route how far the player has brought it:
// beyond x 1080 (flag A) or x 2320 (flag B), above y 740. The flags stay set until the forest's
// route is built again.
class ObjectLevel3 : public CompBehavior {
public:
    static constexpr float FlagAX = 1080;
    static constexpr float FlagBX = 2320;
    static constexpr float FlagAboveY = 740;

    void Initialize() override {}
    void Destroy() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "ObjectLevel3";
    std::string GetName() override { return TypeName; }
};
