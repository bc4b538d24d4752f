#pragma once
#include <cstdint>

// The one pseudo-random generator of the particles: a small linear congruential generator
// with 15-bit results (0 ... 32767), reseeded from the platform's calendar time. The headless
// clock has a fixed calendar time, so headless runs draw the same numbers every time.
class RandomGenerator {
public:
    static constexpr int MaxValue = 32767;

    void Seed(std::uint32_t seed) { state = seed; }
    // Seeds from the platform clock's calendar time (0 when there is no clock).
    void SeedFromClock();
    // 0 ... MaxValue.
    int Next();
    // Uniform in [0, 1]: Next() / 32767.
    float Unit() { return static_cast<float>(Next()) / static_cast<float>(MaxValue); }
    // 0 ... count - 1 (count > 0).
    int Below(int count) { return Next() % count; }

    static RandomGenerator& Shared();

private:
    std::uint32_t state = 1;
};
