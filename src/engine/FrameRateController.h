#pragma once
#include "engine/ISystem.h"
#include <cstdint>

class IClock;

// Measures frame durations and caps the frame rate at 60 by waiting at the end of a frame: it
// sleeps until SpinMargin before the frame's end, then busy-waits.
// All times are seconds since the controller was constructed.
class FrameRateController : public ISystem {
public:
    double targetFps = 60.0;
    double minFrameTime = 1.0 / 60.0;
    double frameTime = 0;
    double frameStart = 0;
    double nowTime = 0;
    double totalTime = 0;
    double fps = 0;
    double averageFps = 0;
    std::uint32_t frameCount = 0;
    // The last part of the wait, spun rather than slept: longer than a sleep oversleeps.
    static constexpr double SpinMargin = 0.001;

    // The clock defaults to the platform's.
    explicit FrameRateController(IClock* clock = nullptr);
    ~FrameRateController() override;
    void Initialize() override {}
    void Update(float) override {}
    void Shutdown() override {}
    static constexpr const char* TypeName = "FrameRateController";
    std::string GetName() override { return TypeName; }

    void StartFrame();
    void EndFrame();

private:
    double TimeStamp() const;
    IClock* clock;
    double timeBase = 0;
};

extern FrameRateController* gFrameRateController;
