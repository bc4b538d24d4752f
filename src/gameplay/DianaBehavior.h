#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

// The target the bullet hits: "BulletHit" starts its "TestLeft" path, and when that ends
// the photo appears ("PhotoAppears").
class DianaBehavior : public CompBehavior {
public:
    bool hit = false;
    bool done = false;
    HeldHandler bulletHit;

    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "DianaBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void OnBulletHit(const std::string& name, EventArgs& args);
};
