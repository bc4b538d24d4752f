#pragma once
#include <cstdint>

class IClock {
public:
    virtual ~IClock() = default;
    // Monotonic time stamp in seconds.
    virtual double Now() = 0;
    // Calendar time in seconds since the epoch; seeds the random generator.
    virtual std::int64_t CalendarTime() = 0;
    virtual void Sleep(double seconds) = 0;
};
