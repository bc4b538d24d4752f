#include "formats/SincResampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

// The filter spans this many samples of the lower rate on each side of an output instant.
constexpr int HalfWidth = 24;
// Kaiser window shape: about 80 dB of stopband attenuation, with a transition band about 0.11
// of the lower rate wide.
constexpr double KaiserBeta = 8.0;
// The cutoff as a fraction of the lower Nyquist frequency: with that transition band the stopband
// begins at the lower Nyquist frequency itself.
constexpr double Cutoff = 0.89;
// Ratios with more phases than this (or tables larger than the budget) blend between rows.
constexpr std::uint64_t MaxRows = 1024;
constexpr std::uint64_t TableBudget = 1u << 18;
constexpr double Pi = std::numbers::pi;

// The modified Bessel function of the first kind, order 0, by its power series.
double BesselI0(double x) {
    double sum = 1, term = 1, quarter = x * x / 4;
    for (int k = 1; k < 64 && term > 1e-12 * sum; ++k) {
        term *= quarter / (static_cast<double>(k) * k);
        sum += term;
    }
    return sum;
}

// Eight partial sums, so the compiler can keep them in one vector register.
float Dot(const float* a, const float* b, int n) {
    float acc[8] = {};
    for (int k = 0; k < n; k += 8)
        for (int i = 0; i < 8; ++i)
            acc[i] += a[k + i] * b[k + i];
    return ((acc[0] + acc[4]) + (acc[1] + acc[5])) + ((acc[2] + acc[6]) + (acc[3] + acc[7]));
}

} // namespace

SincResampler::SincResampler(int inRate, int outRate) {
    std::uint64_t in = static_cast<std::uint64_t>(std::max(inRate, 1));
    std::uint64_t out = static_cast<std::uint64_t>(std::max(outRate, 1));
    std::uint64_t common = std::gcd(in, out);
    step = in / common;
    phases = out / common;
    // Reducing the rate widens the filter in input samples by the same factor.
    double scale = std::min(1.0, static_cast<double>(out) / static_cast<double>(in));
    halfTaps = static_cast<int>(std::ceil(HalfWidth / scale));
    halfTaps = (halfTaps + 3) / 4 * 4; // whole groups of eight taps
    taps = 2 * halfTaps;
    std::uint64_t affordable = std::max<std::uint64_t>(16, TableBudget / static_cast<std::uint64_t>(taps));
    rows = std::min({phases, MaxRows, affordable});
    BuildTable(Cutoff * scale);
}

// Row r holds the taps for an output instant r / rows of the way from one input frame to the
// next: tap k weighs input frame (k - halfTaps + 1) relative to the frame before the instant.
void SincResampler::BuildTable(double cutoff) {
    table.assign(static_cast<std::size_t>((rows + 1) * static_cast<std::uint64_t>(taps)), 0.0f);
    const double windowNorm = 1 / BesselI0(KaiserBeta);
    for (std::uint64_t r = 0; r <= rows; ++r) {
        double fraction = static_cast<double>(r) / static_cast<double>(rows);
        float* row = table.data() + r * static_cast<std::uint64_t>(taps);
        double sum = 0;
        for (int k = 0; k < taps; ++k) {
            double x = k - halfTaps + 1 - fraction;
            double edge = x / halfTaps;
            if (edge <= -1 || edge >= 1)
                continue;
            double u = Pi * cutoff * x;
            double sinc = u == 0 ? 1 : std::sin(u) / u;
            double window = BesselI0(KaiserBeta * std::sqrt(1 - edge * edge)) * windowNorm;
            row[k] = static_cast<float>(sinc * window);
            sum += row[k];
        }
        for (int k = 0; k < taps; ++k)
            row[k] = static_cast<float>(row[k] / sum);
    }
}

std::uint64_t SincResampler::OutputFrames(std::uint64_t inFrames, int inRate, int outRate) {
    auto in = static_cast<std::uint64_t>(inRate), out = static_cast<std::uint64_t>(outRate);
    return (inFrames * out + in - 1) / in;
}

std::uint64_t SincResampler::InputFramesFor(std::uint64_t outFrames) const {
    if (outFrames == 0)
        return 0;
    return (outFrames - 1) * step / phases + static_cast<std::uint64_t>(halfTaps) + 1;
}

void SincResampler::Process(const float* in, std::size_t n, float* out, std::size_t outFrames,
                            std::size_t stride) const {
    // Output instants past the last input frame would read beyond the padding.
    outFrames = static_cast<std::size_t>(std::min<std::uint64_t>(outFrames, (n * phases + step - 1) / step));
    const auto pad = static_cast<std::size_t>(halfTaps);
    std::vector<float> padded(n + 2 * pad, 0.0f);
    std::copy(in, in + n, padded.begin() + static_cast<std::ptrdiff_t>(pad));
    const std::uint64_t whole = step / phases, part = step % phases;
    const auto width = static_cast<std::uint64_t>(taps);
    std::uint64_t frame = 0, phase = 0; // the output instant is frame + phase / phases
    for (std::size_t j = 0; j < outFrames; ++j) {
        // The taps start halfTaps - 1 frames before `frame`, which sits at padded[frame + pad].
        const float* x = padded.data() + frame + 1;
        std::uint64_t scaled = phase * rows;
        std::uint64_t row = scaled / phases, rest = scaled % phases;
        float value = Dot(x, table.data() + row * width, taps);
        if (rest != 0) {
            float next = Dot(x, table.data() + (row + 1) * width, taps);
            float blend = static_cast<float>(static_cast<double>(rest) / static_cast<double>(phases));
            value += (next - value) * blend;
        }
        out[j * stride] = value;
        frame += whole;
        phase += part;
        if (phase >= phases) {
            phase -= phases;
            ++frame;
        }
    }
}
