#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

// One picture of the circus's closing animation: "PhotoAppears" starts its "TestLeft" path.
// The pictures share one count of finished paths; the sixteenth to finish ends the level.
class AnimationPart1Behavior : public CompBehavior {
public:
    static constexpr int PicturesInScene = 16;
    // Finished paths of the current scene; every new picture starts the count again.
    static int part1Finished;

    bool started = false;
    bool done = false;
    HeldHandler photoAppears;

    AnimationPart1Behavior();

    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "AnimationPart1Behavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void OnPhotoAppears(const std::string& name, EventArgs& args);
};
