#include "engine/FrameRateController.h"

#include "platform/IClock.h"
#include "platform/Platform.h"

FrameRateController* gFrameRateController = nullptr;

FrameRateController::FrameRateController(IClock* c) : clock(c ? c : GetPlatform().clock) {
    timeBase = clock ? clock->Now() : 0;
    gFrameRateController = this;
}

FrameRateController::~FrameRateController() {
    gFrameRateController = nullptr;
}

double FrameRateController::TimeStamp() const {
    return clock ? clock->Now() - timeBase : 0;
}

void FrameRateController::StartFrame() {
    frameStart = TimeStamp();
}

void FrameRateController::EndFrame() {
    for (;;) {
        nowTime = TimeStamp();
        frameTime = nowTime - frameStart;
        if (frameTime >= minFrameTime || !clock)
            break;
        // Sleep through most of the wait and spin only through its end, which a sleep could
        // overshoot: the frame still ends on the first reading at or past the minimum.
        double remaining = minFrameTime - frameTime;
        if (remaining > SpinMargin)
            clock->Sleep(remaining - SpinMargin);
        else
            clock->Spin(remaining);
    }
    frameCount += 1;
    fps = 1 / frameTime;
    totalTime += frameTime;
    averageFps = static_cast<double>(frameCount) / totalTime;
}
