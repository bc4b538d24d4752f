#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

// The gun's magazine: once it lies beyond x 9000 and below y 100 while the lion's mouth is open,
// it sends "MagazineIn" (once), which starts the circus music and the gun.
class GunMagazineBehavior : public CompBehavior {
public:
    static constexpr float GoalX = 9000;
    static constexpr float GoalY = 100;

    bool magazineIn = false;
    bool mouthOpen = false;
    HeldHandler magazineInHandler;
    HeldHandler mouthOpenedHandler;
    HeldHandler mouthClosedHandler;

    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "GunMagazineBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void OnMagazineIn(const std::string& name, EventArgs& args);
    void OnMouthOpened(const std::string& name, EventArgs& args);
    void OnMouthClosed(const std::string& name, EventArgs& args);
};
