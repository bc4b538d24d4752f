// The sounds of the story scenes. Those the game names ".wma" and ".mp3" are WAV data too (see
// GenerateStorySounds).
#include "ContentSet.h"
#include "GenerateTools.h"
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

struct SignedNoise {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// A one-pole low-pass filter.
struct LowPass {
    float k, y = 0;
    float Next(float x) { return y += (x - y) * k; }
};

struct Sweep {
    float phase = 0;
    float Next(float freq) {
        phase += TwoPi * freq / Rate;
        if (phase > TwoPi)
            phase -= TwoPi;
        return std::sin(phase);
    }
};

float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A kettle drum hit at `at` seconds.
float Timpani(float t, float at, float pitch, SignedNoise& n) {
    const float u = t - at;
    if (u < 0)
        return 0;
    const float body = std::sin(TwoPi * pitch * u) + 0.5f * std::sin(TwoPi * pitch * 1.5f * u);
    return (0.55f * body + 0.25f * n.Next() * std::exp(-u / 0.02f)) * Envelope(u, 0.003f, 0.5f);
}

std::vector<float> LionRoar() {
    SignedNoise n{101};
    LowPass low{0.05f}, rumble{0.01f};
    Sweep s;
    return Render(1.6f, [&](float t) {
        const float growl = 0.6f + 0.4f * std::sin(TwoPi * 28 * t);
        const float swell = Envelope(t, 0.25f, 0.6f);
        const float voice = s.Next(150 - 50 * t) + 0.5f * std::sin(TwoPi * (300 - 90 * t) * t);
        return swell * growl * (0.35f * voice + 2.2f * low.Next(n.Next()) + 3.0f * rumble.Next(n.Next()));
    });
}

// The roll under the cannon act: the magazine starts it as the cannon begins to roll, and the
// cannon fires 60 frames later, so it swells for exactly one second and ends with the shot.
std::vector<float> DrumRoll() {
    SignedNoise n{202};
    const float length = 1.0f;
    return Render(length, [&](float t) {
        const float rate = 18, hit = std::floor(t * rate) / rate;
        const float loud = 0.25f + 0.75f * (t / length);
        const float tail = std::min(1.0f, (length - t) / 0.015f); // no click where it is cut
        return loud * tail * Timpani(t, hit, 98, n) * 0.8f;
    });
}

std::vector<float> DrumHit() {
    SignedNoise n{303};
    return Render(1.4f, [&](float t) { return Timpani(t, 0, 87, n) + 0.6f * Timpani(t, 0.05f, 131, n); });
}

// A brass march: melody over oom-pah, four bars of 2/4.
std::vector<float> March() {
    const int melody[] = {3, 7, 10, 15, 14, 10, 7, 10, 12, 8, 5, 8, 7, 3, 7, 10};
    const float beat = 0.3f;
    SignedNoise n{404};
    return Render(16 * beat + 0.6f, [&](float t) {
        const int i = std::min(15, int(t / beat));
        const float u = t - static_cast<float>(i) * beat, f = Note(melody[i] - 12);
        float v = 0;
        if (t < 16 * beat)
            for (int h = 1; h <= 4; ++h)
                v += std::sin(TwoPi * f * static_cast<float>(h) * u) / static_cast<float>(h) *
                     Envelope(u, 0.02f, 0.25f);
        const int bass = (i / 2) % 2 == 0 ? -21 : -14;
        const float b = Note(i % 2 == 0 ? bass : bass + 7);
        v += 0.6f * std::sin(TwoPi * b * u) * Envelope(u, 0.01f, 0.12f);
        v += 0.3f * n.Next() * Envelope(u, 0.001f, 0.02f) * static_cast<float>(i % 2);
        return 0.3f * v;
    });
}

// A crowd cheering: many voices of band-limited noise that swell and fade.
std::vector<float> Cheer() {
    SignedNoise n{505};
    LowPass a{0.3f}, b{0.05f};
    Sweep whistle;
    return Render(3.2f, [&](float t) {
        const float x = n.Next();
        const float band = a.Next(x) - b.Next(x);
        const float swell = std::sin(Pi * t / 3.2f);
        const float clap = (std::fmod(t * 9.3f, 1.0f) < 0.08f ? 0.6f : 0.0f) * n.Next();
        const float w =
            t > 0.6f && t < 1.4f ? 0.15f * whistle.Next(2000 + 600 * std::sin(TwoPi * 1.5f * t)) : 0;
        return std::clamp(swell, 0.0f, 1.0f) * (1.6f * band + 0.3f * clap + w);
    });
}

std::vector<float> Shot() {
    SignedNoise n{606};
    LowPass low{0.2f};
    Sweep s;
    return Render(0.7f, [&](float t) {
        return 1.2f * low.Next(n.Next()) * Envelope(t, 0.001f, 0.08f) +
               0.6f * s.Next(120 - 100 * t) * Envelope(t, 0.002f, 0.15f);
    });
}

// A calliope waltz of eight seconds that loops: whole bars, every note ends before the bar line.
std::vector<float> CircusLoop() {
    const int tune[] = {7, 11, 14, 19, 18, 14, 11, 14, 16, 12, 9,  12, 14, 11, 7, 11,
                        7, 11, 14, 19, 21, 19, 18, 16, 14, 12, 11, 9,  7,  7,  7, 7};
    const float beat = 0.25f;
    return Render(32 * beat, [&](float t) {
        const int i = std::min(31, int(t / beat));
        const float u = t - static_cast<float>(i) * beat;
        const float f = Note(tune[i] - 9), vib = 1 + 0.006f * std::sin(TwoPi * 6 * t);
        float v = 0;
        for (int h = 1; h <= 3; ++h)
            v += std::sin(TwoPi * f * static_cast<float>(h) * vib * u) / static_cast<float>(h * h);
        v *= std::min(1.0f, u / 0.01f) * std::min(1.0f, (beat - u) / 0.02f);
        const int bar = i / 3;
        const float bass = Note((bar % 2 == 0 ? -14 : -19));
        v += 0.5f * (i % 3 == 0 ? std::sin(TwoPi * bass * u) * Envelope(u, 0.01f, 0.1f)
                                : 0.4f * std::sin(TwoPi * bass * 2 * u) * Envelope(u, 0.01f, 0.05f));
        return 0.3f * v;
    });
}

// A baby's cry: "wah" after "wah", three seconds that loop.
std::vector<float> Cry() {
    Sweep s;
    return Render(3.0f, [&](float t) {
        const float u = std::fmod(t, 1.0f);
        const float shape = u < 0.75f ? std::sin(Pi * u / 0.75f) : 0;
        const float f = 420 + 90 * std::sin(Pi * u / 0.75f) + 15 * std::sin(TwoPi * 9 * t);
        const float x = s.Next(f);
        const float voice = x + 0.6f * x * x * x + 0.3f * std::sin(2 * std::asin(std::clamp(x, -1.0f, 1.0f)));
        return 0.3f * shape * voice;
    });
}

// A giggle: short syllables that fall in pitch.
std::vector<float> Laugh() {
    Sweep s;
    return Render(1.6f, [&](float t) {
        const float syllable = 0.16f;
        const int i = int(t / syllable);
        const float u = t - static_cast<float>(i) * syllable;
        if (i >= 8)
            return 0.0f;
        const float f = static_cast<float>(620 - 30 * i) + 80 * (u / syllable);
        const float x = s.Next(f);
        return 0.35f * (x + 0.3f * std::sin(2 * TwoPi * f * t)) * Envelope(u, 0.01f, 0.045f);
    });
}

// A low tone that sinks and fades.
std::vector<float> Death() {
    Sweep a, b;
    SignedNoise n{707};
    LowPass low{0.01f};
    return Render(3.5f, [&](float t) {
        const float f = 110 * std::pow(0.5f, t / 3.5f);
        return Envelope(t, 0.3f, 1.4f) *
               (0.4f * a.Next(f) + 0.25f * b.Next(f * 1.01f) + 1.5f * low.Next(n.Next()));
    });
}

// The ending: falling bell notes.
std::vector<float> ComaEnd() {
    const int notes[] = {12, 7, 3, 0, -5};
    return Render(4.0f, [&](float t) {
        float v = 0;
        for (int i = 0; i < 5; ++i) {
            const float u = t - static_cast<float>(i) * 0.45f;
            if (u < 0)
                continue;
            const float f = Note(notes[i]);
            v += (std::sin(TwoPi * f * u) + 0.3f * std::sin(TwoPi * f * 2.76f * u)) *
                 Envelope(u, 0.004f, 0.9f);
        }
        return 0.22f * v;
    });
}

// Eight seconds of forest that loop: wind in the leaves and a few birds.
std::vector<float> ForestLoop() {
    const float len = 8.0f;
    SignedNoise n{808};
    LowPass leaves{0.08f}, body{0.01f};
    std::vector<float> wind(size_t(len * Rate));
    for (float& w : wind) {
        const float x = n.Next();
        w = 1.2f * (leaves.Next(x) - body.Next(x));
    }
    const size_t fade = size_t(Rate);
    std::vector<float> out(wind.size());
    const float birds[4] = {0.7f, 2.9f, 4.4f, 6.3f};
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        float w = wind[i];
        if (i < fade)
            w = wind[i] * (float(i) / fade) + wind[out.size() - fade + i] * (1 - float(i) / fade);
        const float gust = 0.6f + 0.4f * std::sin(TwoPi * t / len);
        float song = 0;
        for (float at : birds)
            for (int chirp = 0; chirp < 3; ++chirp) {
                const float u = t - at - static_cast<float>(chirp) * 0.12f;
                if (u > 0 && u < 0.08f)
                    song += std::sin(TwoPi * (3200 + 9000 * u) * u) * std::sin(Pi * u / 0.08f);
            }
        out[i] = gust * w + 0.12f * song;
    }
    return out;
}

} // namespace

// Every sound is written as WAV data, also those the game names ".wma" or ".mp3": the decoder
// recognises the format by content, and plain WAV files are read by the game's own code, so the
// shipped game never needs the FFmpeg libraries (about 20 MB resident once loaded).
int GenerateStorySounds(const std::string& root) {
    const std::string dir = root + "/Audio/";
    int fails = 0;
    fails += Save(LionRoar(), dir + "Lion.wav");
    fails += Save(DrumRoll(), dir + "TimbalDisparo2.wma");
    fails += Save(DrumHit(), dir + "TimbalDisparo3.wav");
    fails += Save(March(), dir + "Marcha.wav");
    fails += Save(Cheer(), dir + "Gentio.wav");
    fails += Save(Shot(), dir + "Shot.wav");
    fails += Save(CircusLoop(), dir + "Circus.mp3");
    fails += Save(Cry(), dir + "Cry.wma");
    fails += Save(Laugh(), dir + "ChildLaugh.wav");
    fails += Save(Death(), dir + "SoundOfDeath.wav");
    fails += Save(ComaEnd(), dir + "ComaEnd.wav");
    fails += Save(ForestLoop(), dir + "ForestLoop.wav");
    return fails;
}
