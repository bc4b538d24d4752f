#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

class Sprite;

// The white-out at the end of the forest: on "Flash2" its sprite holds full opacity for 200
// updates, fades out, waits 50 updates at nothing and then ends the level ("NextLevel", sent
// in every update from then on). A second "Flash2" while it flashes is ignored.
class Flash2Behavior : public CompBehavior {
public:
    static constexpr int HoldFrames = 200;
    static constexpr int WaitFrames = 50;

    bool flashing = false;
    Sprite* sprite = nullptr;
    int countdown = HoldFrames;
    HeldHandler flash2;

    void Initialize() override;
    void Destroy() override { flash2.Drop(); }
    void Update(float dt) override;
    static constexpr const char* TypeName = "Flash2Behavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void OnFlash2(const std::string& name, EventArgs& args);
};
