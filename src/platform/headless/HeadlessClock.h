#pragma once
#include "platform/IClock.h"

// Simulated time: it stands still while the game works and moves forward only while the
// game waits, so every frame lasts exactly the minimum frame time. The calendar is fixed.
class HeadlessClock : public IClock {
public:
    static constexpr std::int64_t FixedCalendarTime = 1262304000; // 2010-01-01 00:00:00 UTC

    double Now() override { return time; }
    std::int64_t CalendarTime() override { return FixedCalendarTime; }
    void Sleep(double seconds) override { Advance(seconds); }
    void Spin(double remaining) override { Advance(remaining); }

private:
    void Advance(double seconds);
    double time = 0;
};
