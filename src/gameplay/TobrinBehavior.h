/*
 * Holds one event subscription between Initialize and Destroy and reacts only in its handler,
 * since the per-frame Update is empty.
 */
#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

// A second target: "BulletHit" starts its "TestLeft" path.
class TobrinBehavior : public CompBehavior {
public:
    HeldHandler bulletHit;

    void Initialize() override;
    void Destroy() override;
    void Update(float) override {}
    static constexpr const char* TypeName = "TobrinBehavior";
    std::string GetName() override { return TypeName; }

    void OnBulletHit(const std::string& name, EventArgs& args);
};
