#pragma once
#include "gameplay/CompBehavior.h"

#include <string>

// The pause menu's controls hint: while paused it rotates through three pictures, 200 frames each.
class ControlsBehavior : public CompBehavior {
public:
    static constexpr const char* InvisibleTexture = ".\\animation\\pause\\invisible.DDS";
    static constexpr unsigned HintFrames = 200;
    static constexpr unsigned CycleEnd = 3 * HintFrames;

    // Counts updates, not seconds, so the pace follows the update rate. It lies between 0 and
    // CycleEnd after each Update.
    unsigned counter = 0;

    void Initialize() override;
    void Destroy() override {}
    void Update(float dt) override;
    static constexpr const char* TypeName = "ControlsBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;
};
