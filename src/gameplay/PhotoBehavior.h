#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

// The photo: "PhotoAppears" starts its "TestLeft" path; once that has ended it reports
// "AnimationPart1" in every update.
class PhotoBehavior : public CompBehavior {
public:
    bool started = false;
    HeldHandler photoAppears;

    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "PhotoBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void OnPhotoAppears(const std::string& name, EventArgs& args);
};
