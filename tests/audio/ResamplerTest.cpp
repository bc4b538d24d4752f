// Resampled tones keep their pitch and level, and what the conversion adds (images above the old
// Nyquist frequency, aliases from above the new one) stays far below them.
#include "WavBytes.h"
#include "formats/SincResampler.h"
#include "platform/sdl/SoundDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Level = 0.25;

std::vector<float> Tone(double frequency, int rate, std::size_t frames) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(Level * std::sin(2 * Pi * frequency * static_cast<double>(i) / rate));
    return samples;
}

std::vector<float> Resample(const std::vector<float>& in, int inRate, int outRate) {
    SincResampler resampler(inRate, outRate);
    std::vector<float> out(SincResampler::OutputFrames(in.size(), inRate, outRate));
    resampler.Process(in.data(), in.size(), out.data(), out.size(), 1);
    return out;
}

double Db(double ratio) {
    return 20 * std::log10(ratio);
}

// The middle of a signal, away from the edges where the filter meets the silence around it.
struct Middle {
    Middle(const std::vector<float>& samples, std::size_t channels, std::size_t channel = 0)
        : x(samples), stride(channels), offset(channel), begin(samples.size() / channels / 4),
          end(samples.size() / channels * 3 / 4) {}
    double operator[](std::size_t i) const { return x[i * stride + offset]; }

    const std::vector<float>& x;
    std::size_t stride, offset;
    std::size_t begin, end;
};

// The amplitude of the best-fitting sine of this frequency, and the rest of the signal's energy
// relative to that sine's.
struct ToneFit {
    double amplitude = 0;
    double rest = 0;
};

ToneFit FitTone(const Middle& m, double frequency, int rate) {
    double cc = 0, ss = 0, cs = 0, xc = 0, xs = 0;
    for (std::size_t i = m.begin; i < m.end; ++i) {
        double w = 2 * Pi * frequency * static_cast<double>(i) / rate;
        double c = std::cos(w), s = std::sin(w);
        cc += c * c, ss += s * s, cs += c * s, xc += m[i] * c, xs += m[i] * s;
    }
    double det = cc * ss - cs * cs;
    double a = (xc * ss - xs * cs) / det, b = (xs * cc - xc * cs) / det;
    double restEnergy = 0, toneEnergy = 0;
    for (std::size_t i = m.begin; i < m.end; ++i) {
        double w = 2 * Pi * frequency * static_cast<double>(i) / rate;
        double fit = a * std::cos(w) + b * std::sin(w);
        restEnergy += (m[i] - fit) * (m[i] - fit);
        toneEnergy += fit * fit;
    }
    return {std::hypot(a, b), std::sqrt(restEnergy / toneEnergy)};
}

// The amplitude at one frequency, under a Hann window so that a strong tone elsewhere does not
// leak into it.
double AmplitudeAt(const Middle& m, double frequency, int rate) {
    double re = 0, im = 0, windowSum = 0;
    std::size_t n = m.end - m.begin;
    for (std::size_t i = 0; i < n; ++i) {
        double window = 0.5 - 0.5 * std::cos(2 * Pi * static_cast<double>(i) / static_cast<double>(n));
        double w = 2 * Pi * frequency * static_cast<double>(i + m.begin) / rate;
        re += m[i + m.begin] * window * std::cos(w);
        im += m[i + m.begin] * window * std::sin(w);
        windowSum += window;
    }
    return 2 * std::hypot(re, im) / windowSum;
}

} // namespace

TEST(SincResampler, TonesKeepPitchAndLevelAndLeaveNoImages) {
    struct Case {
        int inRate, outRate;
        double frequency;
    };
    // Up by the game's own ratio, by small and large ones, by one with no short period (22051),
    // and down.
    const Case cases[] = {{22050, 48000, 440},   {22050, 48000, 5000}, {22050, 48000, 8000},
                          {44100, 48000, 15000}, {22051, 48000, 5000}, {8000, 48000, 3000},
                          {11025, 44100, 4000},  {48000, 8000, 1000},  {44100, 22050, 7000},
                          {96000, 44100, 440}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inRate) + " -> " + std::to_string(c.outRate) + " Hz, tone " +
                     std::to_string(c.frequency));
        std::vector<float> in = Tone(c.frequency, c.inRate, static_cast<std::size_t>(c.inRate / 4));
        std::vector<float> out = Resample(in, c.inRate, c.outRate);
        ASSERT_EQ(out.size(), (in.size() * c.outRate + c.inRate - 1) / c.inRate);
        Middle middle(out, 1);
        ToneFit fit = FitTone(middle, c.frequency, c.outRate);
        EXPECT_NEAR(Db(fit.amplitude / Level), 0, 0.1);
        EXPECT_LT(Db(fit.rest), -70);
        if (c.outRate > c.inRate) { // the first image of the tone, mirrored at the old Nyquist frequency
            EXPECT_LT(Db(AmplitudeAt(middle, c.inRate - c.frequency, c.outRate) / Level), -75);
        }
    }
}

// A tone above the new Nyquist frequency would fold back below it: it is filtered out instead.
TEST(SincResampler, DownsamplingRemovesWhatTheNewRateCannotHold) {
    struct Case {
        int inRate, outRate;
        double frequency;
    };
    for (Case c : {Case{48000, 8000, 5000}, Case{44100, 22050, 12000}, Case{48000, 44100, 23000}}) {
        SCOPED_TRACE(std::to_string(c.inRate) + " -> " + std::to_string(c.outRate));
        std::vector<float> out = Resample(Tone(c.frequency, c.inRate, static_cast<std::size_t>(c.inRate / 4)),
                                          c.inRate, c.outRate);
        Middle middle(out, 1);
        double energy = 0;
        for (std::size_t i = middle.begin; i < middle.end; ++i)
            energy += middle[i] * middle[i];
        double rms = std::sqrt(energy / static_cast<double>(middle.end - middle.begin));
        EXPECT_LT(Db(rms / (Level / std::sqrt(2.0))), -70);
    }
}

// The game's own case end to end: a 16-bit mono WAV at 22050 Hz decoded for the mixer.
TEST(SincResampler, AWavToneReachesTheMixerAtItsPitchAndLevel) {
    constexpr int Rate = 22050, MixRate = 48000;
    constexpr double Frequency = 3000;
    std::string data;
    for (float s : Tone(Frequency, Rate, Rate / 2)) {
        auto v = static_cast<std::uint16_t>(static_cast<int>(std::lround(s * 32767)));
        data += wav::Le16(v);
    }
    wav::ScratchFile file("tone3000", wav::File(1, 1, Rate, 16, data));
    std::vector<float> samples;
    ASSERT_TRUE(DecodeSoundFile(file.path, MixRate, 2, samples, MixRate * 10));
    ASSERT_EQ(samples.size(), 2u * 24000);
    for (std::size_t channel : {0u, 1u}) {
        SCOPED_TRACE(channel);
        Middle middle(samples, 2, channel);
        ToneFit fit = FitTone(middle, Frequency, MixRate);
        EXPECT_NEAR(Db(fit.amplitude / Level), 0, 0.1);
        EXPECT_LT(Db(fit.rest), -65); // 16-bit samples carry their own noise
        EXPECT_LT(Db(AmplitudeAt(middle, Rate - Frequency, MixRate) / Level), -75);
    }
}

// One output frame for every output instant inside the input (as FFmpeg's resampler counts them).
TEST(SincResampler, OutputLengthCountsTheInstantsInsideTheInput) {
    struct Case {
        int rate;
        std::size_t frames;
    };
    for (Case c : {Case{22050, 1}, Case{22050, 11025}, Case{22050, 12345}, Case{44100, 1000}, Case{8000, 7},
                   Case{96000, 3}, Case{32000, 11025}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.frames) + " frames");
        wav::ScratchFile file("length", wav::File(1, 1, static_cast<std::uint32_t>(c.rate), 16,
                                                  std::string(c.frames * 2, '\x01')));
        std::vector<float> samples;
        ASSERT_TRUE(DecodeSoundFile(file.path, 48000, 2, samples, 48000 * 10));
        EXPECT_EQ(samples.size() / 2, (c.frames * 48000 + c.rate - 1) / c.rate);
    }
}
