#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

// The circus bullet: "Shoot" starts its "TestLeft" flight; when the flight ends it hits
// ("BulletHit") and drops behind the scene.
class BulletBehavior : public CompBehavior {
public:
    bool fired = false;
    bool hit = false;
    HeldHandler shoot;

    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "BulletBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void OnShoot(const std::string& name, EventArgs& args);
};
