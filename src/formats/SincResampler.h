#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Band-limited sample-rate conversion of one channel: each output sample is the input filtered by
// a Kaiser-windowed sinc whose cutoff lies below the lower of the two Nyquist frequencies, so a
// tone keeps its pitch and level and its images and aliases stay far below it. The filter is
// tabulated at every phase the ratio of the rates produces (or, for ratios with too many phases,
// at a fixed number of them with the taps blended between the nearest two).
class SincResampler {
public:
    SincResampler(int inRate, int outRate);

    // The output length for n input frames: one frame for every output instant inside the input,
    // the first at the input's first frame.
    static std::uint64_t OutputFrames(std::uint64_t inFrames, int inRate, int outRate);
    // How many leading input frames the first outFrames output frames read.
    std::uint64_t InputFramesFor(std::uint64_t outFrames) const;
    // Writes outFrames samples to out[0], out[stride], ... from the n samples of in, which are
    // taken as silence outside [0, n).
    void Process(const float* in, std::size_t n, float* out, std::size_t outFrames, std::size_t stride) const;

private:
    void BuildTable(double cutoff);

    std::uint64_t step = 1;   // input frames per `phases` output frames
    std::uint64_t phases = 1; // output instants per input frame, in lowest terms
    int halfTaps = 0;
    int taps = 0;
    std::uint64_t rows = 1;   // table rows between one input frame and the next
    std::vector<float> table; // rows + 1 rows of taps coefficients, each summing to 1
};
