#include "platform/sdl/SdlClock.h"

#include <SDL.h>
#include <ctime>

SdlClock::SdlClock() : secondsPerTick(1.0 / static_cast<double>(SDL_GetPerformanceFrequency())) {}

double SdlClock::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * secondsPerTick;
}

std::int64_t SdlClock::CalendarTime() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void SdlClock::Sleep(double seconds) {
    if (seconds > 0)
        SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}
