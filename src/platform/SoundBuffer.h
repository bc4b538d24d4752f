#pragma once
#include <cstddef>
#include <vector>

// A decoded sound in the mixer's format: interleaved float frames of Mixer::Channels samples.
// A buffer may carry only its length (no samples); it then plays silence for that long.
struct SoundBuffer {
    std::vector<float> samples;
    std::size_t frames = 0;
};
