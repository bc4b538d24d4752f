/*
 * Adds the waits asked for to the browser's timer: after Sleep(0.01), Now() is 0.01 s further on
 * at once, while CalendarTime ignores them.
 */
#include "platform/web/WebClock.h"

#include <ctime>
#include <emscripten.h>

double WebClock::Now() {
    return emscripten_get_now() / 1000.0 + waited;
}

std::int64_t WebClock::CalendarTime() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void WebClock::Sleep(double seconds) {
    if (seconds > 0)
        waited += seconds;
}

void WebClock::Spin(double remaining) {
    if (remaining > 0)
        waited += remaining;
}
