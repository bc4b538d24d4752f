#pragma once
// What the generators share: the constants, the seeded noise, saving a picture, and rendering,
// shaping and looping a sound.
#include "Canvas.h"
#include "WavWriter.h"
#include "objects/Angle.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Angle::Pi;
using Angle::TwoPi;
constexpr float Rate = float(WavWriter::SampleRate);

// A seeded linear congruential generator, 0 to 1; the same seed draws the same picture.
struct Noise {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// 0 when the picture was written, 1 when it could not be.
inline int Save(const Canvas& c, const std::string& path) {
    return c.SavePng(path) ? 0 : 1;
}

// Writes the samples as a WAV file; 0 on success, 1 on failure.
inline int Save(const std::vector<float>& samples, const std::string& path) {
    return WavWriter::Write(path, samples) ? 0 : 1;
}

// Samples of f(t) for the given number of seconds.
inline std::vector<float> Render(float seconds, const std::function<float(float t)>& f) {
    std::vector<float> out(size_t(seconds * Rate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = f(static_cast<float>(i) / Rate);
    return out;
}

// Silent before 0, a short attack, then an exponential decay.
inline float Envelope(float t, float attack, float decay) {
    return t < 0 ? 0 : t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// Blends the samples rendered past the loop's end into its start, so the loop has no seam.
inline void LoopSeamlessly(std::vector<float>& out, size_t fade) {
    const size_t count = out.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        const float w = float(i) / static_cast<float>(fade);
        out[i] = out[i] * w + out[count + i] * (1 - w);
    }
    out.resize(count);
}
