#pragma once
#include <string>
#include <vector>

// Writes mono 16-bit PCM WAV files from samples in [-1, 1] (values outside are clipped).
class WavWriter {
public:
    static constexpr int SampleRate = 22050;
    static bool Write(const std::string& path, const std::vector<float>& samples);
};
