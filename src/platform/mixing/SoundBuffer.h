#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded sound in the form the mixer reads: 16-bit frames at the mix rate, of one sample (played
// on both output channels) or two interleaved ones. A buffer may carry only its length (no samples);
// it then plays silence for that long.
struct SoundBuffer {
    static constexpr float SampleScale = 1.0f / 32768.0f; // a sample's value as a float
    std::vector<std::int16_t> samples;
    int channels = 2;
    std::size_t frames = 0;

    // Keeps interleaved stereo float frames (clamped to -1..1) as 16-bit samples: as one channel
    // when the two are the same in every frame, as two otherwise.
    void StoreStereo(const std::vector<float>& stereo);
};
