#include "platform/headless/HeadlessClock.h"

#include <cmath>

void HeadlessClock::Advance(double seconds) {
    if (!(seconds > 0))
        return;
    double next = time + seconds;
    // Always move, even by less than the clock can represent, so a wait always ends.
    time = next > time ? next : std::nextafter(time, INFINITY);
}
