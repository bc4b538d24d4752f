#include "platform/sdl/SdlClock.h"

#include <SDL.h>
#include <chrono>
#include <ctime>
#include <thread>

SdlClock::SdlClock() : secondsPerTick(1.0 / static_cast<double>(SDL_GetPerformanceFrequency())) {}

double SdlClock::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * secondsPerTick;
}

std::int64_t SdlClock::CalendarTime() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void SdlClock::Sleep(double seconds) {
    // nanosleep, not SDL_Delay: whole milliseconds are too coarse for the end-of-frame wait.
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
