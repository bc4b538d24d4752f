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
    static constexpr const char* TypeName = "BrotherBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    // Null once Destroy has run, so callers must check it.
    SMBrother* Machine() const;
};
