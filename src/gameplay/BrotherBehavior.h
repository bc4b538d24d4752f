#pragma once
#include "gameplay/CompBehavior.h"

#include <string>

class SMBrother;

// The brother: runs his machine along the current level's route.
class BrotherBehavior : public CompBehavior {
public:
    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    std::string GetName() override { return "BrotherBehavior"; }
    void DumpFields(JsonWriter& w) const override;

    SMBrother* Machine() const;
};
