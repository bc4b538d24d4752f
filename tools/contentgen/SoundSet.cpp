/*
 * Synthesises six sounds sample by sample and saves them under root's Audio folder. Each recipe
 * gives Render a length and a lambda that turns the time t in seconds into a sample. Lambdas that
 * use noise, a filter or a sweep keep state between calls, so they must run once per sample in
 * time order. A failed save is only counted, and the remaining sounds are still written.
 */
#include "ContentSet.h"
#include "GenerateTools.h"
#include "WavWriter.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

struct WhiteNoise {
    // The fixed seed makes each new generator repeat the same noise, so a rebuilt sound does not
    // change.
    uint32_t state = 12345;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits span 0 to 2^24 - 1, so dividing by 2^23 and subtracting 1 gives [-1, 1).
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// A sweep from f0 to f1 Hz needs the running phase, not f(t) * t.
struct Sweep {
    float phase = 0;
    float Next(float freq) {
        phase += TwoPi * freq / Rate;
        // One subtraction is enough while freq stays below Rate, and the small phase keeps its
        // float precision over long sounds.
        if (phase > TwoPi)
            phase -= TwoPi;
        return std::sin(phase);
    }
};

std::vector<float> Jump() {
    Sweep s;
    return Render(0.18f, [&](float t) { return 0.5f * s.Next(320 + 2600 * t) * Envelope(t, 0.005f, 0.06f); });
}

std::vector<float> Land() {
    WhiteNoise n;
    float low = 0;
    Sweep s;
    return Render(0.16f, [&](float t) {
        low += (n.Next() - low) * 0.08f;
        return (0.9f * low + 0.5f * s.Next(95 - 200 * t)) * Envelope(t, 0.003f, 0.04f);
    });
}

std::vector<float> Grow(bool up) {
    Sweep a, b;
    const float len = 0.7f;
    return Render(len, [&](float t) {
        const float u = up ? t / len : 1 - t / len;
        // The vibrato scales both sweeps alike, so b stays exactly one octave above a.
        const float f = 220 + 440 * u, vib = 1 + 0.02f * std::sin(TwoPi * 7 * t);
        return 0.3f * (a.Next(f * vib) + 0.4f * b.Next(2 * f * vib)) * Envelope(t, 0.05f, 0.35f);
    });
}

std::vector<float> Chime() {
    const float notes[3] = {659.25f, 987.77f, 1318.5f};
    return Render(1.4f, [&](float t) {
        float v = 0;
        for (int i = 0; i < 3; ++i) {
            const float start = static_cast<float>(i) * 0.09f;
            if (t >= start)
                v += std::sin(TwoPi * notes[i] * (t - start)) * Envelope(t - start, 0.004f, 0.45f);
        }
        return 0.22f * v;
    });
}

std::vector<float> Shimmer() {
    WhiteNoise n;
    float band = 0, prev = 0;
    return Render(1.2f, [&](float t) {
        const float x = n.Next();
        band += (x - band) * 0.35f;
        const float high = band - prev;
        prev = band;
        // The swell is zero at both ends, and its square below makes the 1760 Hz tone enter later
        // than the hiss.
        const float swell = std::sin(Pi * std::min(1.0f, t / 1.2f));
        return 0.5f * high * swell + 0.12f * std::sin(TwoPi * 1760 * t) * swell * swell;
    });
}

// Eight seconds that loop seamlessly: every partial completes whole cycles, and the wind
// is a noise whose ends are cross-faded.
std::vector<float> Ambient() {
    const float len = 8.0f;
    // Times eight seconds these give whole cycles: 164.875 * 8 = 1319. A new pitch must be a
    // multiple of 0.125 Hz.
    const float partials[5] = {110, 164.875f, 220, 277.125f, 329.625f};
    std::vector<float> out = Render(len, [&](float t) {
        float v = 0;
        for (int i = 0; i < 5; ++i) {
            const float slow = 0.6f + 0.4f * std::sin(TwoPi * static_cast<float>(i + 1) * t / len);
            v += std::sin(TwoPi * partials[i] * t) * slow / static_cast<float>(i + 2);
        }
        return 0.18f * v;
    });
    WhiteNoise n;
    std::vector<float> wind(out.size());
    float low = 0;
    for (size_t i = 0; i < wind.size(); ++i) {
        low += (n.Next() - low) * 0.02f;
        wind[i] = low;
    }
    const size_t fade = size_t(Rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float w = wind[i];
        if (i < fade) // blend the last second in, so the end meets the start
            w = wind[i] * (float(i) / fade) + wind[out.size() - fade + i] * (1 - float(i) / fade);
        const float gust = 0.6f + 0.4f * std::sin(TwoPi * 2 * static_cast<float>(i) / float(out.size()));
        out[i] += 0.9f * w * gust;
    }
    return out;
}

} // namespace

int GenerateSounds(const std::string& root) {
    const std::string dir = root + "/Audio/";
    int fails = 0;
    fails += Save(Jump(), dir + "Jump.wav");
    fails += Save(Land(), dir + "Land.wav");
    fails += Save(Grow(true), dir + "BoxGrow.wav");
    fails += Save(Chime(), dir + "ComaCheckpoint.wav");
    fails += Save(Shimmer(), dir + "Flash.wav");
    fails += Save(Ambient(), dir + "AmbientDusk.wav");
    return fails;
}
