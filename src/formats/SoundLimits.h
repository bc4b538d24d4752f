#pragma once
#include <cstddef>

// Source formats outside these are no real sound: a damaged header that declares 500 MHz made
// the resampler spend seconds and gigabytes on a few bytes, and one that declares 1 Hz turned
// each sample into a second of output. Every decoder refuses them.
struct SoundLimits {
    static constexpr int MinSourceRate = 1000;
    static constexpr int MaxSourceRate = 768000;
    static constexpr int MaxSourceChannels = 64;
};
