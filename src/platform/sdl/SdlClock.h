#pragma once
#include "platform/IClock.h"

// The real clock: SDL's high-resolution performance counter and the system calendar time.
class SdlClock : public IClock {
public:
    SdlClock();
    double Now() override;
    std::int64_t CalendarTime() override;
    void Sleep(double seconds) override;

private:
    double secondsPerTick;
};
