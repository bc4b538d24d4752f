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
    // One turn of a busy wait that still has `remaining` seconds to go. A real clock does
    // nothing (the caller keeps spinning); a simulated clock moves its time forward.
    virtual void Spin(double remaining) { (void)remaining; }
};
