#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

// One picture of the baby room's closing animation: "BabyAnimation" starts its "TestLeft" path.
// The pictures share one count of finished paths; the 52nd to finish ends the level.
class BabyroomAnimationBehavior : public CompBehavior {
public:
    static constexpr int PicturesInScene = 52;
    // Finished paths of the current scene; every new picture starts the count again.
    static int babyroomFinished;

    bool started = false;
    bool done = false;
    HeldHandler babyAnimation;

    BabyroomAnimationBehavior();
    void Initialize() override;
    void Destroy() override { babyAnimation.Drop(); }
    void Update(float dt) override;
    static constexpr const char* TypeName = "BabyroomAnimationBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void OnBabyAnimation(const std::string& name, EventArgs& args);
};
