#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

// The circus gun: on "MagazineIn" it slides forward 5 units an update for 60 updates, then
// fires ("Shoot") in the 61st.
class GunBehavior : public CompBehavior {
public:
    static constexpr int SlideUpdates = 60;
    static constexpr float SlideStep = 5;

    bool triggered = false;
    int countdown = SlideUpdates; // not reset by Initialize: a gun fires once in its life
    HeldHandler magazineIn;

    void Initialize() override;
    void Destroy() override { magazineIn.Drop(); }
    void Update(float dt) override;
    static constexpr const char* TypeName = "GunBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void OnMagazineIn(const std::string& name, EventArgs& args);
};
