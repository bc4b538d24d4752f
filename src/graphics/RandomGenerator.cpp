/*
 * Advances a 32-bit state and returns bits from its upper half.
 */
#include "graphics/RandomGenerator.h"

#include "platform/IClock.h"
#include "platform/Platform.h"

void RandomGenerator::SeedFromClock() {
    IClock* clock = GetPlatform().clock;
    Seed(clock ? static_cast<std::uint32_t>(clock->CalendarTime()) : 0u);
}

int RandomGenerator::Next() {
    // Unsigned overflow wraps by design. State 1 becomes 2745024, which yields 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

RandomGenerator& RandomGenerator::Shared() {
    static RandomGenerator generator;
    return generator;
}
