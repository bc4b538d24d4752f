#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"

#include <string>

class CompAnimation;
class CompTransform;
class Sprite;

// The loading screen. While the next level loads ("UpdateLoad") and after it ("FinishLoad"),
// the loading behaviours of the loading level draw whole frames themselves, together: the
// first handler of a pass begins the frame, each draws its own sprite, the last presents it.
class LoadingBehavior : public CompBehavior {
public:
    static constexpr float FadeInStep = 0.006f;
    static constexpr float FadeOutStep = 0.01f;
    static constexpr float FrameTime = 0.016f;

    // Shared by every loading behaviour.
    static inline int liveCount = 0; // live, initialised loading behaviours
    static inline int pending = 0;   // handlers still to run in the current drawing pass
    static inline int doneCount = 0; // behaviours whose closing fade has ended

    Sprite* sprite = nullptr;
    CompAnimation* animation = nullptr; // may be missing
    CompTransform* transform = nullptr;
    bool fadedIn = false;
    bool counted = false;
    HeldHandler updateLoad;
    HeldHandler finishLoad;

    LoadingBehavior();
    void Initialize() override;
    void Destroy() override;
    void Update(float) override {}
    static constexpr const char* TypeName = "LoadingBehavior";
    std::string GetName() override { return TypeName; }

    void OnUpdateLoad(const std::string& name, EventArgs& args);
    void OnFinishLoad(const std::string& name, EventArgs& args);

private:
    bool inCount = false; // counted into liveCount and pending

    void Uncount();
    float Alpha() const;
    void SetAlpha(float alpha);
    void CountDone();
    // One step of the closing fade, drawn as part of the shared frame.
    void FinishLoadStep();
    // Draws this behaviour's part of the shared frame; true for the last call of the pass.
    bool DrawInPass();
    // Handlers left in the current pass, counting this one.
    static int Remaining();
    static bool LastInPass();
    static void PumpMessages();
    static void ResetCamera();
};
