#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

#include <string>

class Sprite;

// The flash of light when a checkpoint is taken: on "Flash" its sprite shows at full opacity
// for a few frames, then fades out, quickly first and slowly at the end.
class FlashBehavior : public CompBehavior {
public:
    static constexpr int HoldFrames = 10;

    bool flashing = false;
    Sprite* sprite = nullptr;
    int countdown = HoldFrames;
    HeldHandler flash;

    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "FlashBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void OnFlash(const std::string& name, EventArgs& args);
};
